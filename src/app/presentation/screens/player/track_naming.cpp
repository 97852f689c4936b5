/*
 * Turns a track's id, language code and title into the Spanish texts shown for it, and finds the
 * entry that follows when the user cycles through tracks or speeds. Names come from one ordered
 * chain of tests in which the first match wins: special ids, known languages, the title itself,
 * the raw language code and finally a number. The audio detail line asks that chain for the name
 * so as not to repeat it, and one shared test decides what counts as forced. The cycling functions
 * store nothing: callers pass the current track or rate, and the end wraps to the start.
 */
#include "presentation/screens/player/track_naming.h"

#include "presentation/screens/player/player_labels.h"

#include <QRegularExpression>
#include <QStringList>

namespace kavex {

namespace {

// Finds the words anywhere in the text and minds case, so the text must already be lower case. It
// suits titles; a short code such as "it" would also be found inside "title", which is why codes
// go through equalsAny.
bool containsAny(const QString &text, std::initializer_list<const char16_t *> words) {
    for (const char16_t *word : words) {
        if (text.contains(QStringView(word)))
            return true;
    }
    return false;
}

// Compares the whole text, as two- and three-letter codes need: "es" must not match inside a
// longer code.
bool equalsAny(const QString &text, std::initializer_list<const char16_t *> words) {
    for (const char16_t *word : words) {
        if (text == QStringView(word))
            return true;
    }
    return false;
}

// "forz" covers "forzado" and "forzados" alike. The title must be lower case already.
bool saysForced(const QString &loweredTitle) {
    return containsAny(loweredTitle, {u"forz", u"forced"});
}

// Adds the mark to subtitles alone; an audio title with the same word keeps its plain name.
QString withForced(const QString &name, bool isSubtitle, const QString &loweredTitle) {
    if (isSubtitle && saysForced(loweredTitle))
        return name + QStringLiteral(" [Forzados]");
    return name;
}

// Codes are compared with the whole language field, words are searched for in the title. The
// initializer lists do not own their arrays, so entries should be written directly in the table
// below, where the arrays live as long as it does.
struct OtherLanguage {
    std::initializer_list<const char16_t *> codes;
    std::initializer_list<const char16_t *> words;
    const char16_t *name;
};

// Tested in this order; the first that matches names the track.
const OtherLanguage otherLanguages[] = {
    {{u"fra", u"fre", u"fr"}, {u"frances", u"francés", u"french"}, u"Francés"},
    {{u"deu", u"ger", u"de"}, {u"aleman", u"alemán", u"german"}, u"Alemán"},
    {{u"ita", u"it"}, {u"italiano", u"italian"}, u"Italiano"},
    {{u"por", u"pt"}, {u"portugues", u"portugués", u"portuguese", u"brasil"}, u"Portugués"},
    {{u"kor", u"ko"}, {u"coreano", u"korean"}, u"Coreano"},
    {{u"zho", u"chi", u"zh"}, {u"chino", u"chinese", u"mandarin", u"cantonese"}, u"Chino"},
    {{u"rus", u"ru"}, {u"ruso", u"russian"}, u"Ruso"},
    {{u"ara", u"ar"}, {u"arabe", u"árabe", u"arabic"}, u"Árabe"},
    {{u"hin", u"hi"}, {u"hindi"}, u"Hindi"},
};

// Titles that only name a codec, a layout or a position say nothing about the language.
bool isGenericTitle(const QString &trimmedTitle) {
    // Compiled once and anchored at both ends, so just a title made up entirely of such a word
    // counts: "Track 2" is generic, "Track 2 comentarios" is not. Spaces around the title must be
    // trimmed first.
    static const QRegularExpression generic(
        QStringLiteral("^(aac|ac3|eac3|mp3|flac|dts|ddp|stereo|2\\.0|5\\.1|7\\.1|track\\s*\\d+|"
                       "audio\\s*\\d+|sub\\s*\\d+)$"),
        QRegularExpression::CaseInsensitiveOption);
    return generic.match(trimmedTitle).hasMatch();
}

// Accepts a bare channel count or a layout name: "6" and "5.1(side)" both give "Surround 5.1".
// Counts are compared whole, since "2" could be part of another value. Anything else is shown as
// it came, so "4" gives "4 canales".
QString channelLayout(const QString &channels) {
    const QString lowered = channels.toLower();
    if (channels == u"2" || lowered.contains(u"stereo"))
        return QStringLiteral("Estéreo 2.0");
    if (channels == u"6" || lowered.contains(u"5.1"))
        return QStringLiteral("Surround 5.1");
    if (channels == u"8" || lowered.contains(u"7.1"))
        return QStringLiteral("Surround 7.1");
    return channels + QStringLiteral(" canales");
}

} // namespace

QString TrackNames::_resolveLanguageTitle(const QString &id, std::optional<int> index,
                                          bool isSubtitle, const QString &language,
                                          const QString &title) {
    // Lowered copies are used for the tests; the original title and language are kept for the
    // fallbacks that display them.
    const QString lang = language.trimmed().toLower();
    const QString t = title.trimmed().toLower();

    if (isSubtitle && id == u"no")
        return QStringLiteral("Desactivados");
    if (id == u"auto")
        return QStringLiteral("Automático");
    // The regional forms come before plain Spanish because their titles often contain it: "Español
    // Latino" with the code "spa" would otherwise stop at "Español".
    if (lang.contains(u"419") || lang.contains(u"lat") ||
        containsAny(t, {u"latino", u"latin", u"es-419", u"es-la"}))
        return withForced(QStringLiteral("Español (Latino)"), isSubtitle, t);
    if (lang.contains(u"es-es") || containsAny(t, {u"castellano", u"españa", u"spain"}))
        return withForced(QStringLiteral("Español (Castellano)"), isSubtitle, t);
    if (equalsAny(lang, {u"spa", u"es", u"esp"}) || containsAny(t, {u"español", u"spanish"}))
        return withForced(QStringLiteral("Español"), isSubtitle, t);
    // "en-" takes in regional codes such as "en-us", which the whole comparison misses.
    if (equalsAny(lang, {u"eng", u"en"}) || lang.contains(u"en-") ||
        containsAny(t, {u"ingles", u"inglés", u"english"})) {
        // Tested before "original", so a subtitle title with both words is named as SDH.
        if (isSubtitle && t.contains(u"sdh"))
            return QStringLiteral("Inglés [SDH]");
        return t.contains(u"original") ? QStringLiteral("Inglés (Original)")
                                       : QStringLiteral("Inglés");
    }
    if (equalsAny(lang, {u"jpn", u"ja", u"jap"}) ||
        containsAny(t, {u"japones", u"japonés", u"japanese"}))
        return t.contains(u"original") ? QStringLiteral("Japonés (Original)")
                                       : QStringLiteral("Japonés");
    for (const OtherLanguage &other : otherLanguages) {
        // Brazilian codes ("pt-br", "br") count as Portuguese too.
        const bool brazil = QStringView(other.name) == u"Portugués" && lang.contains(u"br");
        // Code and title words are tested together for each row, so an earlier row's word beats a
        // later row's code: the code "de" with the title "French" gives "Francés". "pt-br" equals
        // neither Portuguese code and gets in through the extra test.
        if (equalsAny(lang, other.codes) || brazil || containsAny(t, other.words))
            return QString::fromUtf16(other.name);
    }
    // No known language matched, so a title that says something is shown in its own spelling,
    // while "Stereo" or "Audio 1" is passed over.
    const QString trimmedTitle = title.trimmed();
    if (!trimmedTitle.isEmpty() && !isGenericTitle(trimmedTitle))
        return trimmedTitle;
    // "und" and "mis" are the standard codes for an undetermined and an uncoded language, so
    // showing them would tell the user nothing. "swe" becomes "Idioma (SWE)".
    if (!language.trimmed().isEmpty() && language != u"und" && language != u"mis")
        return QStringLiteral("Idioma (") + language.toUpper() + u')';
    // The index counts from 0 and the label from 1, so index 2 gives "Pista de Audio 3". Without
    // an index the id takes its place.
    const QString number = index ? QString::number(*index + 1) : id;
    return isSubtitle ? QStringLiteral("Subtítulo ") + number
                      : QStringLiteral("Pista de Audio ") + number;
}

QString TrackNames::_getAudioTrackName(const PlayerTrack &track, std::optional<int> index) {
    return _resolveLanguageTitle(track.id, index, false, track.language, track.title);
}

QString TrackNames::_getSubtitleTrackName(const PlayerTrack &track, std::optional<int> index) {
    return _resolveLanguageTitle(track.id, index, true, track.language, track.title);
}

// Leaves the title out when it equals the name already shown above it, ignoring case. The title
// "Japonés" with codec "aac" and channels "2" gives "AAC • Estéreo 2.0".
QString TrackNames::_buildAudioSubtitleSpec(const PlayerTrack &track) {
    QStringList parts;
    const QString title = track.title.trimmed();
    if (!title.isEmpty() && title.toLower() != _getAudioTrackName(track).toLower())
        parts.append(title);
    if (!track.codec.isEmpty())
        parts.append(track.codec.toUpper());
    if (!track.channels.isEmpty())
        parts.append(channelLayout(track.channels));
    if (parts.isEmpty())
        return QStringLiteral("Pista de audio principal");
    return parts.join(QStringLiteral(" • "));
}

// At most one kind is named, with forced ahead of SDH and SDH ahead of full. The codec or its
// substitute is added every time, so the line is not empty: "English SDH" with "subrip" gives
// "Accesibilidad (SDH) • SUBRIP".
QString TrackNames::_buildSubtitleSpec(const PlayerTrack &track) {
    if (track.id == u"no")
        return QStringLiteral("Sin subtítulos en pantalla");
    QStringList parts;
    const QString t = track.title.toLower();
    if (saysForced(t))
        parts.append(QStringLiteral("Solo forzados"));
    else if (t.contains(u"sdh"))
        parts.append(QStringLiteral("Accesibilidad (SDH)"));
    else if (t.contains(u"full") || t.contains(u"completo"))
        parts.append(QStringLiteral("Completos"));
    parts.append(track.codec.isEmpty() ? QStringLiteral("Incrustado") : track.codec.toUpper());
    return parts.join(QStringLiteral(" • "));
}

// Tests forced before SDH, in the same order as _buildSubtitleSpec, so both agree on a title that
// has the two words.
QString TrackNames::subtitleKind(const PlayerTrack &track) {
    const QString t = track.title.toLower();
    if (saysForced(t))
        return QStringLiteral("forced");
    if (t.contains(u"sdh"))
        return QStringLiteral("sdh");
    return {};
}

// Gives -1 for an empty list, which also keeps the remainder below from dividing by zero.
int TrackNames::nextAudioIndex(const PlayerTrackList &tracks,
                               const std::optional<PlayerTrack> &current) {
    if (tracks.isEmpty())
        return -1;
    qsizetype at = -1;
    if (current) {
        for (qsizetype i = 0; i < tracks.size() && at < 0; ++i) {
            if (tracks.at(i).id == current->id)
                at = i;
        }
    }
    // With no current track, or one that is not in the list, the position is still -1 and the
    // result is 0. In a list of three, position 2 gives 3 % 3 = 0, back to the first.
    return int((at + 1) % tracks.size());
}

// Puts the off entry first wherever the engine lists it, or even if it does not: auto, no, 1
// becomes off, auto, 1. The result has at least one entry, which nextSubtitle relies on.
PlayerTrackList TrackNames::subtitleCycle(const PlayerTrackList &tracks) {
    PlayerTrackList cycle{PlayerTrack::off()};
    for (const PlayerTrack &track : tracks) {
        if (track.id != u"no")
            cycle.append(track);
    }
    return cycle;
}

// No current track counts as off. In the cycle off, auto, 1, that start leads to auto, and 1 leads
// back to off. An id no longer in the list leaves the position at -1, so the next entry is off.
PlayerTrack TrackNames::nextSubtitle(const PlayerTrackList &tracks,
                                     const std::optional<PlayerTrack> &current) {
    const PlayerTrackList cycle = subtitleCycle(tracks);
    const QString currentId = current ? current->id : QStringLiteral("no");
    qsizetype at = -1;
    for (qsizetype i = 0; i < cycle.size() && at < 0; ++i) {
        if (cycle.at(i).id == currentId)
            at = i;
    }
    return cycle.at((at + 1) % cycle.size());
}

double TrackNames::nextSpeed(double rate, bool reverse) {
    // Exact equality: a rate set elsewhere (1.1) is not one of the list's.
    qsizetype at = 2; // 1.0
    for (qsizetype i = 0; i < qsizetype(kSpeeds.size()); ++i) {
        if (kSpeeds[i] == rate)
            at = i;
    }
    const qsizetype count = qsizetype(kSpeeds.size());
    // Going back adds count - 1 instead of subtracting 1, so the index does not turn negative:
    // from position 0 it gives count - 1, the last speed.
    return kSpeeds[(at + (reverse ? count - 1 : 1)) % count];
}

QString TrackNames::speedName(double speed) {
    if (speed == 1.0)
        return QStringLiteral("1.0x (Normal)");
    return playbackRateText(speed);
}

// Exact comparison works because these values are all exact in binary. A speed added to kSpeeds
// without a case here would have an empty detail on its tile.
QString TrackNames::speedDetail(double speed) {
    if (speed == 0.5)
        return QStringLiteral("Cámara lenta / Medio ritmo");
    if (speed == 0.75)
        return QStringLiteral("Pausado");
    if (speed == 1.0)
        return QStringLiteral("Velocidad estándar de emisión");
    if (speed == 1.25)
        return QStringLiteral("Ligeramente acelerado");
    if (speed == 1.5)
        return QStringLiteral("Rápido");
    if (speed == 2.0)
        return QStringLiteral("Doble velocidad");
    return {};
}

} // namespace kavex
