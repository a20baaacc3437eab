// Readable cards: unit captions, unit list descriptions, monster book pages, covers and locks.
#pragma once

#include <cairo.h>

#include "common/GameButtons.h"

class CardArt {
public:
    static constexpr int kJobW = gamebuttons::kJobCaption.w, kJobH = gamebuttons::kJobCaption.h;
    static constexpr int kUnitCardW = 400, kUnitCardH = 584;
    static constexpr int kMonsterCardW = 400, kMonsterCardH = 480;
    static constexpr int kCoverW = 84, kCoverH = 126;
    // Positions from here to 16 on the unit list are the special units, unlocked for gold.
    static constexpr int kFirstSpecialPosition = 13;

    // "job_%d.png": the unit kind's name for the guest board.
    static void job(cairo_t* cr, int kind);
    // "w_unit_%d.png": the description of unit list position 1-16.
    static void unitCard(cairo_t* cr, int position);
    // "w_mon_%d.png": the book page of monster kind 0-35.
    static void monsterCard(cairo_t* cr, int kind);
    // "w_mon_s_%d.png": the cover hiding a kind not met yet.
    static void monsterCover(cairo_t* cr, int kind);
    // "lock_unit_%d.png": the lock over special unit 1-4 of the list.
    static void unitLock(cairo_t* cr, int index);
};
