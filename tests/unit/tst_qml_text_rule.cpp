// Service text stays text: every view draws strings through the house text components
// (src/app/presentation/components/text), never through an item that guesses rich text from the
// string. This scans the app's QML and names each file:line that breaks the rule.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace {

// Items that would read a string with tags as markup (and fetch its <img>), with the house
// component to use in their place.
struct Guesser {
    // The bare type name, without an import qualifier, just as the scanner captures it.
    QString element;
    QString houseFile;
};

// The names here and the alternatives in the scanner's element pattern must be kept equal. A name
// found by the pattern but absent here is passed over without a report, and one listed here alone
// is never looked for.
const QList<Guesser> &guessers() {
    static const QList<Guesser> list{
        {QStringLiteral("Text"), QStringLiteral("PlainText.qml")},
        {QStringLiteral("Label"), QStringLiteral("PlainText.qml")},
        {QStringLiteral("TextEdit"), QStringLiteral("PlainText.qml")},
        {QStringLiteral("TextArea"), QStringLiteral("PlainText.qml")},
        {QStringLiteral("TextField"), QStringLiteral("PlainTextField.qml")},
        {QStringLiteral("ToolTip"), QStringLiteral("PlainToolTip.qml")},
    };
    return list;
}

// The one element each house file wraps, and may therefore declare.
QString wrappedBy(const QString &fileName) {
    // The exemption goes by file name alone; the folder plays no part.
    if (fileName == QLatin1String("PlainText.qml"))
        return QStringLiteral("Text");
    if (fileName == QLatin1String("PlainTextField.qml"))
        return QStringLiteral("TextField");
    if (fileName == QLatin1String("PlainToolTip.qml"))
        return QStringLiteral("ToolTip");
    // An empty name equals no captured element, so other files get no exemption.
    return {};
}

// Every break of the rule in one QML source, as "<path>:<line>: <what to do>".
QStringList violations(const QString &path, const QString &source) {
    // An element opening anywhere on a line (`Text {`, `contentItem: T.Label {`,
    // `component Part: Text {`), but not PlainText, Text.Wrap or TextMetrics.
    static const QRegularExpression element(QStringLiteral(
        R"((?<![\w.])(?:\w+\.)?(Text|Label|TextEdit|TextArea|TextField|ToolTip)\s*\{)"));
    // Reading or setting ToolTip.visible draws no text and passes; the text property and the show
    // call are what count. The look-behind keeps PlainToolTip out of the match.
    static const QRegularExpression attachedToolTip(
        QStringLiteral(R"((?<![\w.])ToolTip\s*\.\s*(text|show)\b)"));
    // The closing word boundary lets placeholderTextColor through. Both a binding with a colon and
    // an assignment with an equals sign are caught.
    static const QRegularExpression placeholder(QStringLiteral(R"(\bplaceholderText\b\s*[:=])"));
    // Captures the value, such as Text.StyledText, for the check by the next pattern.
    static const QRegularExpression format(QStringLiteral(R"(\btextFormat\b\s*[:=]\s*([\w.]+))"));
    // Any qualifier is accepted before PlainText, so TextEdit.PlainText is as good as
    // Text.PlainText.
    static const QRegularExpression plainFormat(QStringLiteral(R"(^\w+\.PlainText$)"));

    const QString fileName = QFileInfo(path).fileName();
    const QString ownElement = wrappedBy(fileName);
    // Empty lines are kept by the split, which is what makes index + 1 the true line number in a
    // report.
    const QStringList lines = source.split(QLatin1Char('\n'));
    QStringList found;
    const auto report = [&](qsizetype index, const QString &message) {
        found << QStringLiteral("%1:%2: %3").arg(path).arg(index + 1).arg(message);
    };

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // Skips a line that begins as a comment, including the starred lines of a block. A comment
        // that follows code on the same line is still scanned with it.
        if (line.startsWith(QLatin1String("//")) || line.startsWith(QLatin1Char('*')) ||
            line.startsWith(QLatin1String("/*")))
            continue;

        // One line may open several elements, so all matches are visited, and two breaks on a line
        // give two reports.
        auto matches = element.globalMatch(line);
        while (matches.hasNext()) {
            // The group leaves the qualifier out, so T.Label is handled as Label.
            const QString name = matches.next().captured(1);
            // Lets by the wrapped element but goes on with the rest of the line, so a house file
            // can still break the rule with a different element.
            if (name == ownElement)
                continue;
            for (const Guesser &guesser : guessers()) {
                if (guesser.element == name)
                    report(i, QStringLiteral("`%1 {` guesses rich text from service strings: use "
                                             "%2 (presentation/components/text)")
                                  .arg(name, guesser.houseFile.chopped(4)));
            }
        }
        if (attachedToolTip.match(line).hasMatch())
            report(i, QStringLiteral("the attached ToolTip draws rich text: declare a "
                                     "PlainToolTip inside the item instead"));
        if (placeholder.match(line).hasMatch())
            report(i, QStringLiteral("the style's placeholder draws rich text: use "
                                     "PlainTextField and its `hint`"));
        const auto formatMatch = format.match(line);
        // Plain text needs no excuse. Other formats, StyledText or a value computed elsewhere, go
        // on to the search for a comment.
        if (formatMatch.hasMatch() && !plainFormat.match(formatMatch.captured(1)).hasMatch()) {
            // Markup the app writes itself is allowed, said so in a comment just above.
            qsizetype previous = i - 1;
            // Blank lines between the comment and the property are allowed; the first line with
            // content decides.
            while (previous >= 0 && lines[previous].trimmed().isEmpty())
                --previous;
            // The index is -1 when nothing but blank lines comes before, which counts as no
            // comment. The check is that a line comment stands there, not what it says.
            if (previous < 0 || !lines[previous].trimmed().startsWith(QLatin1String("//")))
                report(i, QStringLiteral("%1 needs a comment just above saying the app writes "
                                         "this markup (with service text escaped)")
                              .arg(formatMatch.captured(1)));
        }
    }
    return found;
}

QString appQmlDir() {
    // The build defines the macro as a string literal, which the compiler joins with the path; a
    // macro that was not a literal would not compile.
    return QStringLiteral(KAVEX_SOURCE_DIR "/src/app");
}

} // namespace

class TestQmlTextRule : public QObject {
    Q_OBJECT

private slots:
    // The scanner itself, on small sources: which lines it must name and which it must let by.
    void scannerNamesEachBreak_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("source");
        // Expected line numbers count from 1, in the order of the reports.
        QTest::addColumn<QList<int>>("lines");

        QTest::addRow("plain components pass")
            << "View.qml"
            << "Item {\n    PlainText { text: title; wrapMode: Text.Wrap; elide: Text.ElideRight "
               "}\n"
               "    PlainTextField { hint: \"Buscar\"; placeholderTextColor: \"grey\" }\n"
               "    PlainToolTip { text: name }\n    TextInput { text: query }\n"
               "    TextMetrics { text: title }\n    component Part: PlainText {}\n}"
            << QList<int>{};
        QTest::addRow("bare Text")
            << "View.qml"
            << "Item {\n    Text {\n        text: title\n    }\n}" << QList<int>{2};
        QTest::addRow("one-line and inline") << "View.qml"
                                             << "Item {\n    Text { text: title }\n"
                                                "    delegate: Text { text: modelData }\n}"
                                             << QList<int>{2, 3};
        QTest::addRow("inline component")
            << "View.qml"
            << "Row {\n    component Part: Text {}\n}" << QList<int>{2};
        QTest::addRow("controls") << "View.qml"
                                  << "Column {\n    Label {}\n    T.Label {}\n    TextArea {}\n"
                                     "    TextEdit {}\n    TextField {}\n    ToolTip {}\n}"
                                  << QList<int>{2, 3, 4, 5, 6, 7};
        QTest::addRow("attached tooltip") << "View.qml"
                                          << "Item {\n    ToolTip.visible: hovered\n"
                                             "    ToolTip.text: name\n"
                                             "    onEntered: ToolTip.show(name)\n}"
                                          << QList<int>{3, 4};
        QTest::addRow("placeholder")
            << "View.qml"
            << "PlainTextField {\n    placeholderText: hint\n}" << QList<int>{2};
        QTest::addRow("rich format without a word")
            << "View.qml"
            << "PlainText {\n    textFormat: Text.StyledText\n"
               "    text: \"<b>\" + title + \"</b>\"\n}"
            << QList<int>{2};
        QTest::addRow("rich format the app writes")
            << "View.qml"
            << "PlainText {\n    // The app writes this markup; no service text goes in.\n"
               "    textFormat: Text.StyledText\n    text: \"<b>KAVEX</b>\"\n}"
            << QList<int>{};
        QTest::addRow("commented out") << "View.qml"
                                       << "Item {\n    // Text { text: old }\n}" << QList<int>{};
        QTest::addRow("house file wraps its own")
            << "PlainText.qml"
            << "Text {\n    textFormat: Text.PlainText\n}" << QList<int>{};
        QTest::addRow("house file wraps only its own")
            << "PlainToolTip.qml"
            << "ToolTip {\n    contentItem: Text {}\n}" << QList<int>{2};
    }

    void scannerNamesEachBreak() {
        QFETCH(QString, fileName);
        QFETCH(QString, source);
        QFETCH(QList<int>, lines);

        // The folder in front shows that the exemption is found from the last part of the path.
        const QStringList found = violations(QStringLiteral("dir/") + fileName, source);
        QList<int> foundLines;
        // Reads the second field between colons: dir/View.qml:2: and its message give 2. This
        // relies on a path without colons.
        for (const QString &entry : found)
            foundLines << entry.section(QLatin1Char(':'), 1, 1).toInt();
        // Compares number and order of reports too, so a line named twice fails where it is
        // expected once. The full reports serve as the failure message.
        QVERIFY2(foundLines == lines, qPrintable(found.join(QLatin1Char('\n'))));
    }

    void appQmlFollowsTheRule() {
        QStringList found;
        int scanned = 0;
        QDirIterator files(appQmlDir(), {QStringLiteral("*.qml")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            // A file that cannot be read fails the test at once; passing over it would let its
            // breaks go unseen.
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            // The path is made relative to the source root, so reports read the same wherever the
            // tree is checked out.
            found << violations(QDir(QStringLiteral(KAVEX_SOURCE_DIR)).relativeFilePath(path),
                                QString::fromUtf8(file.readAll()));
            ++scanned;
        }
        // Without this check a wrong folder would give no files, no breaks and a passing test.
        QVERIFY2(scanned > 0, "no QML found under src/app");
        QVERIFY2(found.isEmpty(), qPrintable(QLatin1Char('\n') + found.join(QLatin1Char('\n'))));
    }

    // The house component is what makes the rule true: it must pin the format itself.
    void plainTextPinsTheFormat() {
        QFile file(appQmlDir() + QStringLiteral("/presentation/components/text/PlainText.qml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The multiline option makes the anchors match at every line; without it they would match
        // at the ends of the whole file. The property must stand alone on its line, so a comment
        // after it would fail the match.
        static const QRegularExpression pinned(
            QStringLiteral(R"(^\s*textFormat\s*:\s*Text\.PlainText\s*$)"),
            QRegularExpression::MultilineOption);
        QVERIFY(pinned.match(QString::fromUtf8(file.readAll())).hasMatch());
    }
};

QTEST_GUILESS_MAIN(TestQmlTextRule)
#include "tst_qml_text_rule.moc"
