#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace kavex {

/// The hero billboard's size by window size and the texts of its pages.
class HeroBillboardRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /// Below 720 pixels of window width.
    Q_INVOKABLE static bool isCompact(qreal windowWidth);
    /// Below 680 pixels of window height: no synopsis.
    Q_INVOKABLE static bool isShort(qreal windowHeight);
    /// 58% of the window height within 380..500 (compact), else 68% within 440..640.
    Q_INVOKABLE static qreal height(qreal windowWidth, qreal windowHeight);

    /// "PELÍCULA", "SERIE", or any other type in capital letters.
    Q_INVOKABLE static QString typeBadgeText(const QString &type);
    /// For a series or anime: "4 TEMPORADAS" from two seasons up, else "12 EPISODIOS" when it
    /// has episodes; empty otherwise.
    Q_INVOKABLE static QString countBadgeText(const QString &type, int seasonsTotal,
                                              int episodesTotal);
    /// The year (when there is one) and the first 2 (compact) or 3 genres, joined with " • ".
    Q_INVOKABLE static QString detailsLine(const QString &year, const QStringList &genres,
                                           bool compact);
    /// The page the auto-advance goes to: the next one, the first after the last.
    Q_INVOKABLE static int nextPage(int currentPage, int pageCount);
};

} // namespace kavex
