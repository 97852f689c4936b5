/*
 * Derives shelf sizes from fixed steps of window width and answers a row's scroll questions from
 * the numbers passed in, keeping no state.
 */
#include "shelf_layout.h"

#include <algorithm>

namespace kavex {

namespace {

// How close to either end of a row its arrow stays hidden.
constexpr qreal kEdgeSlack = 10;

} // namespace

QVariantMap ShelfLayout::mediaShelf(qreal windowWidth) {
    const qreal w = windowWidth;
    // Each bound belongs to the next step: a width of 480 gives 138, not 124.
    const qreal cardWidth = w < 360    ? 112
                            : w < 480  ? 124
                            : w < 720  ? 138
                            : w < 1100 ? 155
                            : w < 1600 ? 170
                                       : 188;
    // This switch falls inside a card step, so widths 490 and 510 share the 138 card but differ in
    // margins.
    const bool narrow = w < 500;
    return {
        {QStringLiteral("cardWidth"), cardWidth},
        {QStringLiteral("cardHeight"), 1.5 * cardWidth},
        {QStringLiteral("narrow"), narrow},
        {QStringLiteral("sideMargin"), narrow ? 16 : 24},
        {QStringLiteral("spacing"), narrow ? 12 : 16},
        {QStringLiteral("headerMargin"), narrow ? 6 : 10},
        {QStringLiteral("titleSize"), narrow ? 18 : 20},
    };
}

QVariantMap ShelfLayout::continueWatching(qreal windowWidth) {
    const qreal w = windowWidth;
    const qreal cardWidth = w < 360 ? 190 : w < 480 ? 210 : w < 720 ? 230 : w < 1100 ? 250 : 270;
    const bool narrow = w < 500;
    return {
        {QStringLiteral("cardWidth"), cardWidth},
        {QStringLiteral("cardHeight"), cardWidth * 0.5625},
        {QStringLiteral("narrow"), narrow},
        {QStringLiteral("sideMargin"), narrow ? 16 : 24},
        {QStringLiteral("spacing"), narrow ? 12 : 16},
        {QStringLiteral("headerMargin"), narrow ? 8 : 12},
        {QStringLiteral("iconSize"), narrow ? 20 : 22},
        {QStringLiteral("titleSize"), narrow ? 18 : 21},
    };
}

bool ShelfLayout::canScrollLeft(qreal offset) {
    return offset > kEdgeSlack;
}

bool ShelfLayout::canScrollRight(qreal offset, qreal maxOffset) {
    // With a maximum of 300 the arrow goes at 290. A row that can scroll 10 pixels or less shows
    // neither arrow at its start.
    return offset < maxOffset - kEdgeSlack;
}

qreal ShelfLayout::scrollTarget(qreal offset, qreal delta, qreal maxOffset) {
    // std::clamp needs an upper bound no lower than the lower one, so a negative maximum becomes
    // 0. From 250, a step of 100 with maximum 300 lands on 300.
    return std::clamp(offset + delta, 0.0, std::max(0.0, maxOffset));
}

qreal ShelfLayout::wheelStep(qreal deltaX, qreal deltaY) {
    return deltaY != 0 ? -deltaY : -deltaX;
}

} // namespace kavex
