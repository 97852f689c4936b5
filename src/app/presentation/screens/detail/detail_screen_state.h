#pragma once

#include "data/models/episode.h"
#include "data/models/media_item.h"
#include "data/models/season.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class QJSEngine;

namespace kavex {

class PageOpener;

/// State of a title's page: the rows that can be played (episodes of the chosen season, or the
/// parts of a movie), the season and quality choosers, the "Mi Lista" mark and playback.
///
/// DetailScreen.qml sets `item` and calls `open()` once. Season and episode answers that arrive
/// after the page closed, or for a season that is no longer selected, are dropped. The player is
/// opened from this page each time, so after any number of next/previous steps closing the
/// player comes back here. Rows that could not load because the service was out of reach give
/// the error state (`errorMessage`), and load again by themselves once the service answers.
class DetailScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant item READ itemVariant WRITE setItemVariant NOTIFY itemChanged)
    Q_PROPERTY(bool isSeriesLike READ isSeriesLike NOTIFY itemChanged)
    Q_PROPERTY(QString artworkUrl READ artworkUrl NOTIFY itemChanged)
    Q_PROPERTY(QString typeBadge READ typeBadge NOTIFY itemChanged)
    Q_PROPERTY(QString ratingText READ ratingText NOTIFY itemChanged)
    Q_PROPERTY(QVariantList episodes READ episodesVariant NOTIFY episodesChanged)
    Q_PROPERTY(int episodeCount READ episodeCount NOTIFY episodesChanged)
    Q_PROPERTY(bool isLoadingEpisodes READ isLoadingEpisodes NOTIFY episodesChanged)
    Q_PROPERTY(QString episodeHeaderText READ episodeHeaderText NOTIFY episodesChanged)
    Q_PROPERTY(QString episodeCountText READ episodeCountText NOTIFY episodesChanged)
    Q_PROPERTY(bool showsSeasonEmpty READ showsSeasonEmpty NOTIFY episodesChanged)
    Q_PROPERTY(QVariantList seasons READ seasonsVariant NOTIFY seasonsChanged)
    Q_PROPERTY(int selectedSeasonIndex READ seasonDropdownIndex NOTIFY seasonsChanged)
    Q_PROPERTY(QVariantList seasonEntries READ seasonEntries NOTIFY seasonsChanged)
    Q_PROPERTY(bool showsSeasonChooser READ showsSeasonChooser NOTIFY seasonsChanged)
    Q_PROPERTY(QStringList qualities READ qualities NOTIFY qualitiesChanged)
    Q_PROPERTY(QString selectedQuality READ qualityDropdownValue NOTIFY qualitiesChanged)
    Q_PROPERTY(QVariantList qualityEntries READ qualityEntries NOTIFY qualitiesChanged)
    Q_PROPERTY(int qualityIndex READ qualityIndex NOTIFY qualitiesChanged)
    Q_PROPERTY(bool showsQualityChooser READ showsQualityChooser NOTIFY qualitiesChanged)
    Q_PROPERTY(QString seasonEmptyText READ seasonEmptyText CONSTANT)
    Q_PROPERTY(bool isInWatchlist READ isInWatchlist NOTIFY isInWatchlistChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY episodesChanged)

public:
    static constexpr auto kSeasonEmptyTextUtf8 =
        "Esta temporada aún no tiene episodios disponibles.";
    static constexpr int kPinnedBarHeight = 56;
    static constexpr qreal kCompactRowWidth = 460;

    explicit DetailScreenState(QObject *parent = nullptr);
    ~DetailScreenState() override;

    /// Tests stand in for the page stack; call before `open()`.
    void setPageOpener(std::unique_ptr<PageOpener> opener);
    /// Closes the page on top (the player) before the next or previous episode opens.
    void setTopPageCloser(std::function<void()> closer) { m_closeTopPage = std::move(closer); }
    /// The engine that makes the player's next/previous actions; by default this object's own.
    void setScriptEngine(QJSEngine *engine) { m_scriptEngine = engine; }

    const MediaItem &item() const { return m_item; }
    void setItem(MediaItem item);
    QVariant itemVariant() const { return QVariant::fromValue(m_item); }
    void setItemVariant(const QVariant &item);

    bool isSeriesLike() const { return m_item.isSeriesLike(); }
    /// The banner, else the poster; an empty banner text is kept as it is.
    QString artworkUrl() const;
    QString typeBadge() const { return m_item.type.toUpper(); }
    /// "<rating>/10", or empty without a rating.
    QString ratingText() const;

    QList<Episode> episodes() const { return _episodes; }
    QVariantList episodesVariant() const;
    int episodeCount() const { return int(_episodes.size()); }
    bool isLoadingEpisodes() const { return _isLoadingEpisodes; }
    QString episodeHeaderText() const;
    QString episodeCountText() const;
    /// A chosen season for which nothing arrived: its empty note instead of rows.
    bool showsSeasonEmpty() const;

    QList<Season> seasons() const { return _seasons; }
    QVariantList seasonsVariant() const;
    int selectedSeasonIndex() const { return _selectedSeasonIndex; }
    /// `_selectedSeasonIndex` clamped into the list (0 when empty).
    int seasonDropdownIndex() const;
    /// {label, badge, icon} per season for the drop-down; the badge is "<n> ep" when known.
    QVariantList seasonEntries() const;
    bool showsSeasonChooser() const { return _seasons.size() > 1; }

    QStringList qualities() const { return _qualities; }
    std::optional<QString> selectedQuality() const { return _selectedQuality; }
    /// `_selectedQuality` when it is one of the labels, else the first label (or empty).
    QString qualityDropdownValue() const;
    QVariantList qualityEntries() const;
    int qualityIndex() const { return int(_qualities.indexOf(qualityDropdownValue())); }
    bool showsQualityChooser() const { return _qualities.size() > 1; }

    bool isInWatchlist() const { return _isInWatchlist; }
    /// The error state's title when the rows found the service out of reach, else empty.
    QString errorMessage() const;
    bool isUnreachable() const { return _isUnreachable; }
    static QString seasonEmptyText() { return QString::fromUtf8(kSeasonEmptyTextUtf8); }

    /// Expanded header height for the window height: 0.55 of it within 340..520.
    Q_INVOKABLE static qreal headerHeight(qreal windowHeight);
    /// Episode rows switch to their compact sizes below 460 pixels of their own width.
    Q_INVOKABLE static bool isCompactRow(qreal rowWidth) { return rowWidth < kCompactRowWidth; }

    /// Opening: rows from the item's parts, then the watchlist mark and the seasons (not awaited).
    Q_INVOKABLE void open();
    /// The page went away: later answers are dropped.
    Q_INVOKABLE void close();
    /// "Reproducir": the first row, else the movie itself once the start-up loading is done.
    Q_INVOKABLE void play();
    Q_INVOKABLE void playEpisodeAt(int position);
    /// A pick in the seasons drop-down; the selected season again does nothing.
    Q_INVOKABLE void chooseSeason(int position);
    /// A pick in the qualities drop-down; the selected label again does nothing.
    Q_INVOKABLE void chooseQuality(const QString &label);
    Q_INVOKABLE void toggleWatchlist();
    /// "Reintentar", and the service answering again: the rows that could not load, again.
    Q_INVOKABLE void reload();
    /// Runs a next/previous action the player was given: closes the player, plays that row.
    Q_INVOKABLE void runEpisodeStep(int stepId);

    QCoro::Task<void> _initSeasonsAndEpisodes();
    QCoro::Task<void> _loadOrResolveEpisodes();
    QCoro::Task<void> _checkWatchlist();
    QCoro::Task<void> _selectSeason(int position);
    void _selectQuality(const QString &label);
    QCoro::Task<bool> _ensureAuthenticated();
    QCoro::Task<void> _playEpisode(Episode episode);
    QCoro::Task<void> _playMovie();
    QCoro::Task<void> _toggleWatchlist();

    /// Whether the start-up loading (`_initSeasonsAndEpisodes`) has ended.
    bool initDone() const { return m_initDone; }

signals:
    void itemChanged();
    void episodesChanged();
    void seasonsChanged();
    void qualitiesChanged();
    void isInWatchlistChanged();
    /// The start-up loading ended; a waiting movie play goes on.
    void initFinished();

private:
    void _setEpisodes(QList<Episode> episodes, bool unreachable = false);
    void _setLoading(bool loading);
    QList<Episode> _rowsFor(const QStringList &parts, bool isSeries) const;
    void _continueMoviePlay();
    void _openPlayerForMovie();
    QVariant _episodeAction(const Episode &target);
    QString _streamUrlOf(const Episode &episode) const;

    MediaItem m_item;
    QList<Episode> _episodes;
    QList<Season> _seasons;
    int _selectedSeasonIndex = 0;
    bool _isLoadingEpisodes = false;
    bool _isInWatchlist = false;
    bool _isUnreachable = false;
    QStringList _qualities;
    std::optional<QString> _selectedQuality;

    bool m_opened = false;
    bool m_closed = false;
    bool m_initDone = false;
    bool m_moviePlayWaiting = false;
    bool m_seasonEmpty = false;
    bool m_seasonsMissed = false; // the season list stands in for one the service did not give
    std::unique_ptr<PageOpener> m_pages;
    std::function<void()> m_closeTopPage;
    QJSEngine *m_scriptEngine = nullptr;
    QHash<int, Episode> m_steps; // rows behind the player's next/previous actions
    int m_nextStepId = 0;
};

} // namespace kavex
