// The inn and its living quarters: background, skies, doors, furniture, defences, markers.
#include <cmath>
#include <cstdio>
#include <string>

#include "Motifs.h"
#include "Pictures.h"

using namespace palette;

namespace {

// Fills n into a file name pattern, so numbered("door_b%d.png", 3) gives "door_b3.png". The
// pattern must hold exactly one conversion that takes an int, since the arguments passed to
// snprintf are fixed here.
std::string numbered(const char* pattern, int n)
{
    char name[64];
    // A name longer than 63 characters would be cut short, not written past the buffer. Names that
    // differ only after the cut would then become equal, which Catalog::check() reports as a
    // duplicate.
    std::snprintf(name, sizeof(name), pattern, n);
    return name;
}

// The background spans stage heights -808 (its bottom) to 1048 (the top of the screen).
constexpr int kBgHeight = 1856;
// Turns a stage height, which grows upwards, into a row of bg.png, which grows downwards. Stage
// 1048 is row 0, stage 0 is row 1048 and stage -808 is row 1856, the bottom edge. kBgHeight is
// 1048 + 808, so it and the 1048 used here have to change together.
double bgY(double stageY)
{
    return 1048.0 - stageY;
}

// Paints rows 988 to 1856 of bg.png from back to front: walls, floor, niches, hearth strip, then
// the beam. It runs before drawInnHall, whose lowest floor bar reaches 5 rows over the top of the
// beam.
void drawLivingBackdrop(const Painter& p)
{
    // Living quarters: stone walls round the room, a hearth wall at the bottom.
    motif::stoneWall(p, 0, bgY(0), 640, 808, kStone.shade(-0.15));
    // Covers x 80 to 560 and rows 1048 to 1608, which leaves 80 pixels of stone on either side.
    // The niches stand in those margins and the hearth strip starts where this area ends.
    p.fillRect(80, bgY(0), 480, 560, kWoodLight);  // under the floor picture
    // Side wall niches for the two doors at -200.
    for (double x : {0.0, 560.0}) {
        // Each niche is 72 wide in an 80 pixel margin, 4 pixels from either side of it. It runs
        // from stage -130 down to -280, so the height of the doors lies near its middle.
        p.box(x + 4, bgY(-130), 72, 150, 6, kStone.shade(-0.35), kInk, 2.5);
    }
    // The hearth strip below the floor.
    double hearthTop = bgY(-560);
    // hearthTop is row 1608, and 1608 + 248 = 1856, so the strip ends exactly on the bottom edge
    // of the picture.
    p.fillRect(0, hearthTop, 640, 248, kWoodDark.shade(-0.1));
    // Starting 6 rows down leaves a band of the plain fill showing above the planks; 6 + 242 makes
    // up the full 248.
    motif::planks(p, 0, hearthTop + 6, 640, 242, kWoodDark, 30);
    p.box(220, hearthTop + 40, 200, 150, 14, kStone, kInk, 3.0);
    // The chimney (40 + 150), the dark opening (80 + 110) and the foot of the flames all end at
    // hearthTop + 190. Moving one means moving the others, or the fire floats.
    p.box(250, hearthTop + 80, 140, 110, 50, kInk.shade(0.1), kInk, 2.5);
    p.polygon({{280, hearthTop + 190},
               {300, hearthTop + 120},
               {320, hearthTop + 150},
               {340, hearthTop + 110},
               {360, hearthTop + 190}},
              kFire, kInk, 2.0);
    for (int i = 0; i < 3; ++i) {
        // The barrels start at x 40, 100 and 160. The last one ends at 210, 10 pixels short of the
        // chimney at 220.
        double bx = 40 + i * 60;
        p.box(bx, hearthTop + 110, 50, 70, 12, kWoodLight, kInk, 2.5);  // barrels
        p.line(bx, hearthTop + 130, bx + 50, hearthTop + 130, kWoodDark, 2.0);
        p.line(bx, hearthTop + 160, bx + 50, hearthTop + 160, kWoodDark, 2.0);
    }
    p.box(460, hearthTop + 70, 150, 16, 3, kWoodLight, kInk, 2.5);  // shelf
    for (int i = 0; i < 4; ++i) {
        // Each piece ends at hearthTop + 70, the top of the shelf, so it appears to stand on it.
        // The last starts at 572 and ends at 596, inside the shelf's end at 610.
        p.box(470 + i * 34, hearthTop + 40, 24, 30, 6, i % 2 ? kWater.shade(0.3) : kRoof.shade(0.3),
              kInk, 2.0);
    }
    // The beam between the inn and the living quarters, around the main door.
    p.fillRect(0, bgY(60), 640, 60, kWoodDark);
    p.line(0, bgY(60), 640, bgY(60), kInk, 3.0);
    p.line(0, bgY(0), 640, bgY(0), kInk, 3.0);
}

// Paints rows 248 to 988 of bg.png, stage 800 down to 60, where the beam of drawLivingBackdrop
// begins. The entrance hall comes last and repaints the top 100 rows, so planks, side walls and
// runner laid earlier are hidden there.
void drawInnHall(const Painter& p)
{
    // The guest hall from above: planks, side walls with room doors, a runner down the middle.
    motif::planks(p, 0, bgY(800), 640, 740, kWoodLight.shade(0.05), 24);
    // The edges lie 160 apart and so mark off four rows of the hall. Each bar is 10 high and
    // centred on its edge, hence the - 5.
    for (double edge : {60.0, 220.0, 380.0, 540.0, 700.0}) {
        p.fillRect(0, bgY(edge) - 5, 640, 10, kWoodDark);
        p.line(0, bgY(edge) - 5, 640, bgY(edge) - 5, kInk, 2.0);
    }
    p.fillRect(0, bgY(800), 22, 740, kStone.shade(-0.2));
    p.fillRect(618, bgY(800), 22, 740, kStone.shade(-0.2));
    p.fillRect(268, bgY(800), 104, 740, kRoof.shade(-0.1));
    // The narrower strip lies on the darker one and leaves a 10 pixel border on both sides. Both
    // are centred on x 320, the middle of the picture.
    p.fillRect(278, bgY(800), 84, 740, kRoof);
    // A diamond is 24 high and the step is 40, so 16 rows of runner show between two of them. The
    // first ones, from row 258, disappear under the entrance hall painted below.
    for (double y = bgY(790); y < bgY(60); y += 40) {
        p.polygon({{320, y}, {332, y + 12}, {320, y + 24}, {308, y + 12}}, kGold.withAlpha(0.8),
                  kGoldDark, 1.5);
    }
    // Lamps on the pillars between the rows.
    for (double edge : {220.0, 380.0, 540.0, 700.0}) {
        // The lamps stand 80 pixels either side of the middle. The wide translucent disc goes down
        // first so that the solid core stays bright on top of its glow.
        for (double x : {240.0, 400.0}) {
            p.circle(x, bgY(edge), 12, kGold.withAlpha(0.35), kClear, 0.0);
            p.circle(x, bgY(edge), 6, kGold, kInk, 1.5);
        }
    }
    // The entrance hall below the outer door.
    p.fillRect(0, bgY(800), 640, 100, kStone.shade(0.1));
    motif::stoneWall(p, 0, bgY(800), 640, 100, kStone.shade(0.05));
    p.fillRect(268, bgY(800), 104, 100, kRoof.shade(-0.1));
    // The runner has to be laid again here because the stone just painted covers it; the measures
    // repeat those above so that the two pieces join at row 348.
    p.fillRect(278, bgY(800), 84, 100, kRoof);
    // The counter where the innkeeper greets the parties, with the guest book.
    p.box(400, bgY(790), 230, 52, 8, kWoodDark, kInk, 3.0);
    p.box(410, bgY(784), 210, 18, 4, kWoodLight, kInk, 2.0);
    p.box(420, bgY(782), 40, 14, 2, kParchment, kInk, 1.5);
}

// Paints the 248 row strip above the hall, by day for bg.png and by night for the two battle
// skies. The flag changes colours and swaps clouds for stars, while hills, path and wall keep
// their places. Moon and gateway are left to the caller.
void drawOutside(const Painter& p, bool night)
{
    // The hills are ellipses that would spill into the hall below; keep them to the strip.
    cairo_save(p.cr());
    cairo_rectangle(p.cr(), 0, 0, 640, 248);
    // cairo_clip also uses up the rectangle just added, so the path is empty again for the shapes
    // that follow.
    cairo_clip(p.cr());
    Rgba skyTop = night ? kNight.shade(-0.3) : kDaySky;
    Rgba skyBottom = night ? kNight : Rgba::hex(0xD5EEF7);
    p.verticalGradient(0, 0, 640, 248, skyTop, skyBottom);
    if (night) {
        motif::starField(p, 0, 0, 640, 150, 60, 7);
    } else {
        for (auto [cx, cy] : {std::pair{110.0, 50.0}, std::pair{470.0, 80.0}}) {
            p.ellipse(cx, cy, 50, 18, Rgba::hex(0xFFFFFF, 0.9), kClear, 0.0);
            p.ellipse(cx + 30, cy - 10, 36, 20, Rgba::hex(0xFFFFFF, 0.9), kClear, 0.0);
        }
    }
    Rgba hill = night ? kGrass.shade(-0.6) : kGrass;
    // The two hills reach down to rows 270 and 265, beyond the strip's 248. Their tops, at rows
    // 130 and 145, are what still shows once the ground is filled from row 170.
    p.ellipse(120, 200, 260, 70, hill.shade(-0.1), kClear, 0.0);
    p.ellipse(540, 205, 240, 60, hill.shade(-0.05), kClear, 0.0);
    p.fillRect(0, 170, 640, 78, hill);
    // The path widens from 56 pixels at row 170 to 200 at row 248, which gives it depth. The wall
    // painted next hides it from row 200 on.
    p.polygon({{292, 170}, {348, 170}, {420, 248}, {220, 248}},
              night ? kStone.shade(-0.5) : kStone.shade(0.3), kClear, 0.0);
    // Wall of the inn with the outer gateway (the door picture stands on it).
    p.fillRect(0, 200, 640, 48, night ? kWoodDark.shade(-0.4) : kWoodDark);
    p.line(0, 200, 640, 200, kInk, 3.0);
    // Lifts the clip and so matches the cairo_save above; without it the clip would stay on for
    // whatever the caller draws next on the same context.
    cairo_restore(p.cr());
}

// Lists the whole-stage background, the three skies that replace its top strip, and the shade.
// Each entry only stores a drawing function; nothing is painted while the list is built.
void addBackground(Catalog& c)
{
    c.add("bg.png", 640, kBgHeight,
          "whole stage: living quarters (bottom 808 px), guest hall, outside at the top",
          [](Painter& p) {
              // The order matters where the parts touch: the hall overlaps the beam at its lower
              // end, and the outside is clipped to rows 0 to 248, where the hall begins.
              drawLivingBackdrop(p);
              drawInnHall(p);
              drawOutside(p, false);
          });
    const char* skies[] = {"evening sky over the outer gate (reception)",
                           "night sky over the outer door (battle); the gate behind the door "
                           "lies smashed, for when the monsters break it",
                           "night sky, outer gate thrown open (battle)"};
    // The outer door's picture stands over the gate until it falls: what shows then is how it
    // fell, broken by the monsters or opened by the innkeeper.
    static constexpr motif::DoorState kGateBehindOuterDoor[] = {
        motif::DoorState::Shut, motif::DoorState::Broken, motif::DoorState::Open};
    // i picks the file name, the description and the gate state together, so skies and
    // kGateBehindOuterDoor must stay in the same order and hold three entries each.
    for (int i = 0; i < 3; ++i) {
        // i is captured by value because the function is stored in the catalog and outlives this
        // loop. The door states need no capture since they are static; skies[i] is turned into a
        // string right here.
        c.add(numbered("bg_night_%d.png", i), 640, 248, skies[i], [i](Painter& p) {
            cairo_rectangle(p.cr(), 0, 0, 640, 248);
            cairo_clip(p.cr());
            // The evening has its own colours and so does not go through drawOutside. It repeats
            // the same hill, path and wall measures, which have to be kept equal by hand if the
            // landscape is not to jump between pictures.
            if (i == 0) {
                p.verticalGradient(0, 0, 640, 248, Rgba::hex(0x4B3A6B), Rgba::hex(0xF0A05A));
                motif::starField(p, 0, 0, 640, 80, 20, 3);
                motif::moon(p, 520, 60, 24, Rgba::hex(0xFFF3B0));
                p.ellipse(120, 200, 260, 70, kGrass.shade(-0.35), kClear, 0.0);
                p.ellipse(540, 205, 240, 60, kGrass.shade(-0.3), kClear, 0.0);
                p.fillRect(0, 170, 640, 78, kGrass.shade(-0.3));
                p.polygon({{292, 170}, {348, 170}, {420, 248}, {220, 248}}, kStone.shade(-0.2));
                p.fillRect(0, 200, 640, 48, kWoodDark.shade(-0.2));
                p.line(0, 200, 640, 200, kInk, 3.0);
            } else {
                drawOutside(p, true);
                // Comes after drawOutside, whose sky gradient would otherwise cover the moon. A
                // pale yellow moon goes with the broken gate and a reddish one with the open gate.
                motif::moon(p, 520, 56, 26, i == 1 ? Rgba::hex(0xFFF3B0) : Rgba::hex(0xF4A28C));
            }
            // The gateway in the wall behind the outer door.
            p.box(232, 168, 176, 80, 8, kStone.shade(-0.3), kInk, 3.0);
            // The gate is inset 8 pixels from both sides of the frame (232 + 8 = 240) and 4 from
            // its top, and both end on row 248, the bottom of the picture.
            motif::doubleDoor(p, 240, 172, 160, 76, kWoodDark, kGateBehindOuterDoor[i]);
        });
    }
    c.add("black_house.png", 640, 1000,
          "shade over the guest hall while the living quarters are in view", [](Painter& p) {
              // The shade has two parts that meet at row 960 with the same opacity, 0.6, so no
              // seam shows. The last 40 rows fade to nothing, which avoids a hard lower edge.
              p.verticalGradient(0, 0, 640, 960, Rgba{0.04, 0.03, 0.05, 0.72},
                                 Rgba{0.04, 0.03, 0.05, 0.6});
              p.verticalGradient(0, 960, 640, 40, Rgba{0.04, 0.03, 0.05, 0.6},
                                 Rgba{0.04, 0.03, 0.05, 0.0});
          });
}

// Lists the two big doors, three pictures for each of the eight guest rooms, thirteen colour
// badges and the two extra doors of the living quarters.
void addDoors(Catalog& c)
{
    c.add(
        "door_a.png", 160, 80, "outer door at the top of the hall (tap to open it in battle)",
        [](Painter& p) { motif::doubleDoor(p, 0, 0, 160, 80, kWoodDark, motif::DoorState::Shut); });
    c.add("door_b.png", 160, 80, "main door at the bottom of the hall, to the living quarters",
          [](Painter& p) {
              motif::doubleDoor(p, 0, 0, 160, 80, kRoof.shade(-0.25), motif::DoorState::Shut);
              p.circle(80, 20, 8, kGold, kInk, 2.0);
          });
    // Rooms count from 1, and k serves as both the number in the file name and the number painted
    // on the door. Each pass adds the door, its glowing plate and the exit seen from inside.
    for (int k = 1; k <= 8; ++k) {
        // 80 x 80 so the lowest doors stop where the command bar begins.
        c.add(numbered("door_%d.png", k), 80, 80, "guest room door " + std::to_string(k),
              [k](Painter& p) {
                  motif::door(p, 0, 0, 80, 80, kWoodDark.shade(0.1), std::to_string(k));
              });
        c.add(numbered("door_%dp.png", k), 80, 80,
              "glowing plate over door " + std::to_string(k) + " (blinks when selectable)",
              [k](Painter& p) {
                  // Only a translucent gold is laid over the full square, so the door beneath
                  // stays visible; the solid plate in the middle carries the number again.
                  p.box(2, 2, 76, 76, 10, kGold.withAlpha(0.35), kGold, 4.0);
                  p.box(6, 6, 68, 68, 8, kClear, kCream.withAlpha(0.9), 2.0);
                  p.box(22, 30, 36, 30, 6, kGold, kInk, 2.5);
                  TextStyle style;
                  style.size = 22;
                  style.bold = true;
                  // The text box repeats the rectangle of the gold plate, so the number is held to
                  // the plate. Change both together.
                  p.text(std::to_string(k), 22, 30, 36, 30, style);
              });
        c.add(numbered("door_b%d.png", k), 120, 80,
              "exit door at the top of room " + std::to_string(k) + "'s view", [k](Painter& p) {
                  p.box(0, 0, 120, 80, 8, kStone.shade(-0.2), kInk, 3.0);
                  p.box(14, 8, 92, 72, 10, kWoodDark, kInk, 2.5);
                  p.polygon({{60, 14}, {80, 36}, {68, 36}, {68, 50}, {52, 50}, {52, 36}, {40, 36}},
                            kGold, kInk, 2.0);
                  TextStyle style;
                  style.size = 18;
                  style.bold = true;
                  style.color = kCream;
                  // The box starts at row 52, just under the arrow's foot at row 50, and ends at
                  // row 78, inside both the door and the picture.
                  p.text("Exit " + std::to_string(k), 14, 52, 92, 26, style);
              });
    }
    // Door colour badges, by the class of the party's leader.
    const unsigned colors[13] = {0xB0413E, 0x2F7FD0, 0x6FA84A, 0xE8B83A, 0x9B7BE0,
                                 0xE2522B, 0x57B6E6, 0x4DB870, 0xF29BC1, 0x8F8A82,
                                 0x7A4A26, 0x2B1D14, 0xFFF6E0};
    // The loop bound and the 13 entries of colors belong together: a further badge without a
    // further colour would read past the array.
    for (int k = 0; k <= 12; ++k) {
        // Copies the colour out of the local array so that the stored function holds the value
        // itself.
        unsigned color = colors[k];
        c.add(numbered("door_color%d.png", k), 30, 22,
              "colour badge on a door marking the lodging party's class", [color](Painter& p) {
                  p.box(1, 1, 28, 20, 6, Rgba::hex(color), kInk, 2.0);
                  p.fillRect(5, 4, 20, 4, Rgba::hex(color).shade(0.4));
              });
    }
    c.add("door_ranking.png", 80, 120, "living-quarters door to the online ranking",
          [](Painter& p) {
              motif::door(p, 0, 0, 80, 120, kWater.shade(-0.3), "");
              p.box(18, 22, 44, 40, 6, kParchment, kInk, 2.0);
              // The trophy is stacked from cup, stem and foot, rows 30 to 58, and so stays on the
              // parchment, which spans rows 22 to 62.
              p.polygon({{28, 30}, {52, 30}, {48, 46}, {32, 46}}, kGold, kInk, 2.0);  // trophy
              p.box(36, 46, 8, 8, 1, kGold, kInk, 1.5);
              p.box(30, 53, 20, 5, 1, kGoldDark, kInk, 1.5);
          });
    c.add("door_wc.png", 80, 120, "living-quarters door to the developer's other apps",
          [](Painter& p) {
              motif::door(p, 0, 0, 80, 120, kWind.shade(-0.35), "");
              p.box(18, 22, 44, 40, 6, kParchment, kInk, 2.0);
              p.star(40, 42, 14, kGold);
          });
}

// Adds eleven pictures for each of the five grades, then the room they stand in. Pictures of one
// kind share a size across the grades, so a better piece can take the place of a lesser one
// without moving.
void addFurniture(Catalog& c)
{
    for (int g = 1; g <= 5; ++g) {
        std::string grade = " (grade " + std::to_string(g) + ")";
        c.add(numbered("i_bed_%d.png", g), 80, 160, "single bed, made" + grade,
              [g](Painter& p) { motif::bed(p, 0, 0, 80, 160, g, false, 1); });
        c.add(numbered("i_bed_%db.png", g), 80, 160, "single bed, slept in" + grade,
              [g](Painter& p) { motif::bed(p, 0, 0, 80, 160, g, true, 1); });
        c.add(numbered("i_wbed_%d.png", g), 160, 160, "the family's double bed" + grade,
              [g](Painter& p) { motif::bed(p, 0, 0, 160, 160, g, false, 2); });
        // Same bed as the one slept in, with the bandage painted afterwards so that it lies on top
        // of the covers.
        c.add(numbered("i_wbed_%db.png", g), 160, 160,
              "the family's double bed the morning after a lost night" + grade, [g](Painter& p) {
                  motif::bed(p, 0, 0, 160, 160, g, true, 2);
                  p.box(92, 70, 44, 18, 8, Rgba::hex(0xFFFFFF), kInk, 2.0);  // bandage roll
                  p.line(100, 79, 128, 79, kRoof.shade(0.3), 2.0);
              });
        c.add(numbered("i_sofa_%d.png", g), 160, 80, "sofa" + grade,
              [g](Painter& p) { motif::sofa(p, 0, 0, 160, 80, g); });
        c.add(numbered("i_bath_%d.png", g), 160, 80, "bath" + grade,
              [g](Painter& p) { motif::bath(p, 0, 0, 160, 80, g); });
        // The three table kinds share one motif and differ in its last arguments: this one is
        // bare, the breakfast picture sets the first flag, and the sword pictures pass v. Both
        // family pictures end with true.
        c.add(numbered("i_table_%d.png", g), 160, 160, "table with chairs" + grade,
              [g](Painter& p) { motif::table(p, 0, 0, 160, 160, g, false, 0); });
        c.add(numbered("f_table_%d.png", g), 160, 160,
              "the family at the breakfast table (story scenes)" + grade,
              [g](Painter& p) { motif::table(p, 0, 0, 160, 160, g, true, 0, true); });
        for (int v = 1; v <= 2; ++v) {
            char name[32];
            // Two numbers go into this name, for instance f_table_3_2.png, so numbered(), which
            // takes one, does not serve. The buffer is reused on each pass, which works because
            // add() receives a string made from it.
            std::snprintf(name, sizeof(name), "f_table_%d_%d.png", g, v);
            c.add(name, 160, 160,
                  std::string(v == 1 ? "the family round the rusty hero's sword"
                                     : "the family round the shining hero's sword") +
                      grade,
                  [g, v](Painter& p) { motif::table(p, 0, 0, 160, 160, g, false, v, true); });
        }
        // 480 x 560 is the opening that room.png leaves between its walls, and also the floor area
        // that drawLivingBackdrop keeps free, so those measures depend on each other.
        c.add(numbered("i_floor_%d.png", g), 480, 560, "floor and rug of a room" + grade,
              [g](Painter& p) { motif::floorPiece(p, 0, 0, 480, 560, g); });
    }
    c.add("room.png", 640, 1136, "inside of a guest room: walls round the 480 x 560 floor",
          [](Painter& p) {
              motif::stoneWall(p, 0, 0, 640, 1136, kStone.shade(-0.1));
              // Back wall (top) with wallpaper, under rafters that carry the counters' strip.
              p.fillRect(0, 0, 640, 140, kWoodDark.shade(-0.2));
              // Gives five rafters, at x 40, 180, 320, 460 and 600. The crossbeam is painted after
              // them and covers their lower ends from row 110.
              for (double x = 40; x < 640; x += 140) {
                  p.box(x, 0, 26, 140, 3, kWoodDark, kInk, 2.0);
              }
              p.box(0, 110, 640, 30, 2, kWoodDark.shade(0.1), kInk, 2.5);
              p.fillRect(0, 140, 640, 188, Rgba::hex(0xE6D2A8));
              for (double x = 16; x < 640; x += 32) {
                  p.line(x, 140, x, 328, Rgba::hex(0xD9C29A), 3.0);
              }
              p.fillRect(0, 312, 640, 16, kWoodDark);
              // Side and front walls in wood panelling.
              motif::planks(p, 0, 328, 80, 560, kWoodDark, 40);
              // The side walls are 80 wide and run from row 328 to 888, which leaves x 80 to 560
              // between them for the floor picture. That area shows just the stone painted at the
              // start.
              motif::planks(p, 560, 328, 80, 560, kWoodDark, 40);
              p.fillRect(0, 888, 640, 248, kWoodDark.shade(-0.1));
              for (double x : {150.0, 410.0}) {
                  p.box(x, 930, 80, 110, 8, kWater.shade(0.55), kInk, 3.0);  // windows
                  // The glazing bars cross in the middle of each 80 x 110 window. The windows
                  // mirror each other about x 320: 150 to 230 on the left, 410 to 490 on the
                  // right.
                  p.line(x + 40, 930, x + 40, 1040, kInk, 2.5);
                  p.line(x, 985, x + 80, 985, kInk, 2.5);
              }
              // These four lines outline the floor opening. They come after the walls and
              // panelling, which would otherwise paint over them.
              p.line(80, 328, 560, 328, kInk, 3.0);
              p.line(80, 888, 560, 888, kInk, 3.0);
              p.line(80, 328, 80, 888, kInk, 3.0);
              p.line(560, 328, 560, 888, kInk, 3.0);
              // Lamps either side of the exit.
              for (double x : {200.0, 440.0}) {
                  p.circle(x, 250, 16, kGold.withAlpha(0.35), kClear, 0.0);
                  p.circle(x, 250, 8, kGold, kInk, 2.0);
              }
          });
}

void addLiving(Catalog& c)
{
    c.add("kama_1.png", 80, 80, "kettle on its stove (opens the breakfast menu)", [](Painter& p) {
        p.box(8, 46, 64, 32, 6, kStone.shade(-0.3), kInk, 2.5);
        p.fillRect(16, 56, 48, 10, kFire);
        p.ellipse(40, 36, 26, 18, kStone.shade(-0.5), kInk, 2.5);
        p.box(30, 14, 20, 8, 3, kStone.shade(-0.4), kInk, 2.0);
        p.line(62, 34, 74, 24, kStone.shade(-0.5), 4.0);
        p.ellipse(32, 30, 8, 4, kStone.shade(-0.1), kClear, 0.0);
    });
    // File numbers start at 2 because kama_1.png is the kettle itself, hence the f - 1 in the
    // description. The steam frames hold no kettle and have its size, so they can be laid over it.
    for (int f = 2; f <= 3; ++f) {
        c.add(numbered("kama_%d.png", f), 80, 80,
              "steam over the kettle, frame " + std::to_string(f - 1), [f](Painter& p) {
                  double shift = (f == 2) ? 0.0 : 6.0;
                  for (int i = 0; i < 3; ++i) {
                      // The second frame moves every puff 6 pixels left and 6 down. Puff 0 goes
                      // from (66, 20) to (60, 26); higher puffs are larger, with radii 7, 9 and
                      // 11.
                      p.circle(66 - shift + (i % 2) * 6, 20 - i * 8 + shift, 7 + i * 2,
                               Rgba::hex(0xFFFFFF, 0.75), Rgba::hex(0xDDDDDD, 0.8), 1.5);
                  }
              });
    }
    c.add("book.png", 80, 80, "the monster book on its lectern", [](Painter& p) {
        p.box(24, 50, 32, 28, 3, kWoodDark, kInk, 2.5);
        p.polygon({{6, 44}, {40, 52}, {74, 44}, {70, 18}, {40, 26}, {10, 18}}, kCream, kInk, 2.5);
        p.line(40, 26, 40, 52, kInk, 2.0);
        motif::monster(p, 24, 34, 22, kWind, 0);
        for (int i = 0; i < 3; ++i) {
            // Each line rises 3 pixels to the right, following the slant of the open page.
            p.line(48, 30 + i * 6, 66, 27 + i * 6, kInk.withAlpha(0.6), 1.5);
        }
    });
    for (int k = 1; k <= 2; ++k) {
        c.add(numbered("takarabako_%d.png", k), 80, 80,
              k == 1 ? "gold chest (opens the gold exchange)" : "item chest (opens the items)",
              [k](Painter& p) {
                  Rgba wood = k == 1 ? kRoof.shade(-0.1) : kWater.shade(-0.25);
                  p.box(8, 34, 64, 40, 6, wood, kInk, 3.0);
                  p.polygon({{8, 36}, {12, 16}, {68, 16}, {72, 36}}, wood.shade(0.15), kInk, 3.0);
                  // The band covers the seam where lid and body overlap, rows 34 to 36, so it has
                  // to follow both; the lock is then set on the band.
                  p.fillRect(10, 34, 60, 6, kGold);
                  p.box(34, 30, 12, 16, 3, kGold, kInk, 2.0);
                  if (k == 1) {
                      p.coin(22, 12, 8);
                      p.coin(56, 10, 8);
                  } else {
                      p.sparkle(20, 10, 7, kGold);
                      p.sparkle(60, 12, 6, kCream);
                  }
              });
    }
}

// Lists the command bar buttons, the defences by level, the position markers, the hit-point bars,
// the gold chips and the small signs laid over the stage.
void addDefences(Catalog& c)
{
    struct Tool {
        const char* name;
        const char* shows;
        int kind;
    };
    const Tool tools[] = {{"p_door.png", "command bar: torii (door upkeep) button", 0},
                          {"p_doortoge.png", "command bar: torii button while it can strike", 1},
                          {"p_shoukan.png", "command bar: Mira's summon button", 2},
                          {"p_taiho.png", "command bar: cannon button", 3},
                          {"p_senshi.png", "command bar: place a warrior", 4},
                          {"p_mahou.png", "command bar: place a magician", 5},
                          {"p_torabasami_1.png", "command bar: set the trap", 6}};
    for (const Tool& tool : tools) {
        // The stored function keeps this copy of the number, not a reference to the tools array,
        // which is gone once addDefences returns.
        int kind = tool.kind;
        c.add(tool.name, 80, 80, tool.shows, [kind](Painter& p) {
            p.box(2, 2, 76, 76, 14, kind == 1 ? kRoof.shade(0.2) : kParchment, kInk, 3.0);
            // A translucent white sheen on the upper half of the button, painted before the symbol
            // so that it does not dull it.
            p.box(6, 6, 68, 30, 10, Rgba::hex(0xFFFFFF, 0.35), kClear, 0.0);
            switch (kind) {
                case 0:
                    motif::torii(p, 12, 14, 56, 52, kRoof);
                    break;
                case 1:
                    motif::torii(p, 12, 14, 56, 52, kGold);
                    p.sparkle(64, 16, 9, kCream);
                    break;
                case 2:
                    motif::icon(p, "star", 40, 40, 62);
                    break;
                case 3:
                    motif::cannon(p, 40, 42, 56, 1);
                    break;
                case 4:
                    motif::adventurer(p, 40, 42, 58, kRoof, 0);
                    break;
                case 5:
                    motif::adventurer(p, 40, 42, 58, kWater, 1);
                    break;
                // Stands for kind 6, the trap, but also catches any new kind, so a tool added to
                // the table without its own case would show a trap.
                default:
                    motif::trap(p, 40, 44, 60, 44, 1, false);
                    break;
            }
        });
    }
    c.add("tool_gauge.png", 76, 76, "grey cover over a tool button; shrinks as it charges",
          [](Painter& p) {
              // 76 x 76 is the size of the button face, which sits 2 pixels inside the 80 x 80
              // button picture.
              p.box(0, 0, 76, 76, 12, Rgba{0.1, 0.08, 0.08, 0.55}, kClear, 0.0);
          });
    c.add("toge.png", 160, 80, "the torii before the outer door, at rest",
          [](Painter& p) { motif::torii(p, 20, 2, 120, 76, kRoof); });
    for (int l = 1; l <= 5; ++l) {
        std::string level = " (level " + std::to_string(l) + ")";
        c.add(numbered("toge_%d.png", l), 160, 80, "the torii striking" + level, [l](Painter& p) {
            // The level sets the number of sparkles as well as their size: level 1 has one at x
            // 14, level 5 has five at 14, 47, 80, 113 and 146, alternating between rows 16 and 56.
            for (int i = 0; i < l; ++i) {
                p.sparkle(14 + i * 33, 16 + (i % 2) * 40, 8 + l, kGold);
            }
            // The glow grows denser with the level, from opacity 0.33 at level 1 to 0.65 at level
            // 5.
            p.ellipse(80, 44, 76, 34, kGold.withAlpha(0.25 + 0.08 * l), kClear, 0.0);
            // Uses the same placement as toge.png, so the torii does not shift when the striking
            // picture takes its place.
            motif::torii(p, 20, 2, 120, 76, kGold.shade(-0.05 * l));
        });
        c.add(numbered("taiho_%d.png", l), 120, 120, "cannon at the main door" + level,
              [l](Painter& p) { motif::cannon(p, 60, 64, 110, l); });
        c.add(numbered("ball_%d.png", l), 40, 40, "cannon ball" + level,
              [l](Painter& p) { motif::cannonBall(p, 20, 20, 20, l); });
        c.add(numbered("torabasami_%d.png", l), 80, 60, "bear trap on the corridor" + level,
              [l](Painter& p) { motif::trap(p, 40, 30, 80, 60, l, false); });
    }
    c.add("trap_position.png", 120, 56, "marker of a spot where the trap can be laid",
          [](Painter& p) {
              p.box(2, 2, 116, 52, 14, kGold.withAlpha(0.3), kGold, 3.0);
              p.polygon({{60, 14}, {72, 28}, {60, 42}, {48, 28}}, kGold, kInk, 2.0);
          });
    c.add("unit_point.png", 60, 60, "marker of a spot where a warrior or magician can stand",
          [](Painter& p) {
              p.circle(30, 30, 26, kWater.withAlpha(0.3), kCream, 3.0);
              p.circle(30, 30, 16, kClear, kCream.withAlpha(0.8), 2.0);
              p.polygon({{30, 18}, {36, 30}, {30, 42}, {24, 30}}, kCream, kInk, 1.5);
          });
    c.add("gauge_1.png", 80, 10, "hit-point bar (scaled by the remaining share)", [](Painter& p) {
        // The bar keeps 2 pixels clear on all sides, so that much of gauge_2.png shows round it.
        // The frame is filled, not hollow, so the bar belongs above it.
        p.box(2, 2, 76, 6, 3, kWind, kClear, 0.0);
        p.fillRect(4, 3, 72, 2, kWind.shade(0.4));
    });
    c.add("gauge_2.png", 80, 10, "hit-point bar frame",
          [](Painter& p) { p.box(0, 0, 80, 10, 4, kInk.shade(0.25), kInk, 2.0); });
    for (int k = 1; k <= 30; ++k) {
        c.add(
            numbered("c_%d.png", k), 80, 80,
            "gold chip: send a party out or power a fighter up for " + std::to_string(k) + " gold",
            [k](Painter& p) {
                p.circle(40, 40, 36, kGold, kInk, 3.0);
                p.circle(40, 40, 28, kGold.shade(0.25), kGoldDark, 2.0);
                TextStyle style;
                style.size = 30;
                style.bold = true;
                style.color = kInk;
                p.text(std::to_string(k), 12, 16, 56, 34, style);
                style.size = 18;
                style.color = kGoldDark;
                // The number's box covers rows 16 to 50 and this one rows 44 to 68. They overlap
                // by 6 rows, so a larger font in either can make the two texts meet, which the
                // text proof counts as a fault.
                p.text("G", 12, 44, 56, 24, style);
            });
    }
    const char* lvip[] = {"lvip_a.png", "lvip_b.png", "lvip_c.png"};
    for (int i = 0; i < 3; ++i) {
        c.add(lvip[i], 100, 40, "level-up marker, frame " + std::to_string(i + 1), [i](Painter& p) {
            TextStyle style;
            // The text grows from 26 to 28 to 30 over the frames. The last is the tightest fit,
            // since text and outline share the same 100 x 40 box.
            style.size = 26 + i * 2;
            style.bold = true;
            style.color = i == 1 ? kCream : kGold;
            style.outline = 2.5;
            p.text("LV UP!", 0, 0, 100, 40, style);
            p.sparkle(10 + i * 38, 8, 6, kCream);
        });
    }
    c.add("hand.png", 64, 100, "pointing hand of the tutorial, fingertip at the top",
          [](Painter& p) {
              Rgba skin = Rgba::hex(0xFFE2C4);
              p.box(26, 2, 16, 56, 8, skin, kInk, 3.0);  // finger
              p.box(10, 44, 46, 44, 14, skin, kInk, 3.0);
              p.box(6, 56, 14, 22, 7, skin, kInk, 2.5);  // thumb
              for (int i = 0; i < 3; ++i) {
                  // The finger creases lie on the palm and therefore follow it; the cuff comes
                  // last and hides the lower edge of the palm.
                  p.line(22 + i * 10, 48, 22 + i * 10, 60, kInk.withAlpha(0.5), 2.0);
              }
              p.box(14, 84, 38, 14, 4, kWater, kInk, 2.5);  // cuff
          });
    c.add("voice.png", 64, 64, "ring marking the family member who speaks", [](Painter& p) {
        p.circle(32, 30, 26, kClear, kGold, 5.0);
        // A 2 pixel cream line runs along the middle of the 5 pixel gold one, leaving 1.5 pixels
        // of gold on either side. Neither circle is filled, so the family member shows through.
        p.circle(32, 30, 26, kClear, kCream, 2.0);
        p.polygon({{26, 54}, {38, 54}, {32, 63}}, kGold, kInk, 1.5);
    });
}

}  // namespace

// The only function here that other code can call. The groups are appended in this order, which
// becomes their order in catalog.pictures().
void addInnPictures(Catalog& catalog)
{
    addBackground(catalog);
    addDoors(catalog);
    addFurniture(catalog);
    addLiving(catalog);
    addDefences(catalog);
}
