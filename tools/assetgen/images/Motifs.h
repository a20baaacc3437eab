// Reusable drawings (furniture, doors, defences, icons) shared by many pictures.
#pragma once

#include <string>

#include "Painter.h"

namespace motif {

// Colour of an upgrade grade 1-5: plain wood, green, blue, crimson, royal gold.
Rgba gradeColor(int grade);

void planks(const Painter& p, double x, double y, double w, double h, const Rgba& base,
            double plank = 20.0);
void stoneWall(const Painter& p, double x, double y, double w, double h, const Rgba& base);
void floorPiece(const Painter& p, double x, double y, double w, double h, int grade);
void bed(const Painter& p, double x, double y, double w, double h, int grade, bool unmade,
         int pillows);
void sofa(const Painter& p, double x, double y, double w, double h, int grade);
void bath(const Painter& p, double x, double y, double w, double h, int grade);
// The table seen from above; sword 0 none, 1 rusty, 2 shining. With the family seated, Mira
// takes the upper-left chair, Tobi the upper-right and Bram stands at the head.
void table(const Painter& p, double x, double y, double w, double h, int grade, bool breakfast,
           int sword, bool family = false);
void door(const Painter& p, double x, double y, double w, double h, const Rgba& wood,
          const std::string& label);
// A gate's two leaves: shut, swung open, or smashed to stumps on their hinges.
enum class DoorState { Shut, Open, Broken };
void doubleDoor(const Painter& p, double x, double y, double w, double h, const Rgba& wood,
                DoorState state);
void torii(const Painter& p, double x, double y, double w, double h, const Rgba& red);
void cannon(const Painter& p, double cx, double cy, double size, int level);
void cannonBall(const Painter& p, double cx, double cy, double r, int level);
void trap(const Painter& p, double cx, double cy, double w, double h, int level, bool shut);
void monster(const Painter& p, double cx, double cy, double size, const Rgba& body, int variant);
void adventurer(const Painter& p, double cx, double cy, double size, const Rgba& cloth,
                int variant);
// Head and shoulders of a family member: 0 Mira, 1 Bram, 2 Tobi (grown when adult is set).
void familyBust(const Painter& p, double cx, double cy, double size, int who, bool adult = false);
// A small picture for a word: item icons and story motifs (see the .cpp for the names).
void icon(const Painter& p, const std::string& name, double cx, double cy, double size);
// Copies one cell of a character sheet (a PNG from the character generator) so that the cell's
// anchor point lands on (dx, dy), clipped to the given rectangle.
void sheetCell(const Painter& p, const std::string& sheetPath, double sx, double sy, double sw,
               double sh, double anchorX, double anchorY, double dx, double dy, double scale,
               double clipX, double clipY, double clipW, double clipH);
void moon(const Painter& p, double cx, double cy, double r, const Rgba& color);
void starField(const Painter& p, double x, double y, double w, double h, int count, unsigned seed);
void innFront(const Painter& p, double x, double y, double w, double h, bool night);

}  // namespace motif
