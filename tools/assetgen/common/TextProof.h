// The proof every text of a picture passes before the picture is written: no line wraps inside a
// word or inside a figure, the text stays inside its box and inside the picture, it meets no other
// text of the picture, and it meets no part of the picture that the game covers with a button or
// a label of its own (a digit display, a caption, a mark laid over the picture).
#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <string>
#include <vector>

namespace textproof {

// A rectangle in picture pixels, origin at the top left.
struct Box {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
};

// A part of a picture that the game covers with one of its buttons or labels while the picture
// shows. An opaque cover hides what lies under it: a text wholly under it is hidden, not met; a
// text only partly under it peeks out, a fault as much as one that meets a label.
struct Cover {
    std::string what;
    Box box;
    bool opaque = false;
};

// Where a button of w x h points lands on a picture of pictureHeight pixels when the game centres
// it at (x, y) in the picture's own points (origin at the lower left, as the game places a
// picture's children).
Box buttonOnPicture(double pictureHeight, double x, double y, double w, double h);

// What is wrong with a laid-out text whatever its place: a line that wraps inside a word or a
// figure, or lines wider or taller than width x height. One sentence per fault, empty when none.
std::vector<std::string> layoutFaults(PangoLayout* layout, double width, double height);

// Collects the faults of one picture's texts. While a proof watches a context, every text drawn
// on it is checked; a context no proof watches (a contact sheet, a font warm-up) is not.
class Proof {
public:
    explicit Proof(std::vector<Cover> covers = {});

    // From now on every text drawn on cr is checked against this proof, which must outlive cr.
    void watch(cairo_t* cr);

    // Checks a text whose layout is shown with its top left at (x, y) in cr's user space and that
    // must keep inside box (in the same space); rim is how far an outline reaches past the glyphs.
    static void check(cairo_t* cr, PangoLayout* layout, double x, double y, const Box& box,
                      double rim = 0.0);

    const std::vector<Cover>& covers() const { return covers_; }
    const std::vector<std::string>& faults() const { return faults_; }

private:
    void checkPlaced(cairo_t* cr, PangoLayout* layout, double x, double y, const Box& box,
                     double rim);

    struct Placed {
        std::string text;
        std::vector<Box> lines;
    };

    std::vector<Cover> covers_;
    std::vector<Placed> placed_;
    std::vector<std::string> faults_;
};

// While one lives, the letters drawn on cr are a mark (a coin's G on a pile of coins), not a text
// the proof watching cr checks.
class Unchecked {
public:
    explicit Unchecked(cairo_t* cr);
    ~Unchecked();
    Unchecked(const Unchecked&) = delete;
    Unchecked& operator=(const Unchecked&) = delete;

private:
    cairo_t* cr_;
    void* proof_;
};

}  // namespace textproof
