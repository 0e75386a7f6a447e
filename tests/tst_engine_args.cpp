// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/DependencyManager.h"
#include "services/DownloadEngine.h"
#include "services/ExtractionArguments.h"
#include "services/OutputFiles.h"
#include "services/ToolRun.h"
#include "support/EngineFixture.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kTemplate = QStringLiteral(
    "PROGRESS::%(progress._percent_str)s::%(progress._speed_str)s::%(progress._eta_str)s::%("
    "progress._total_bytes_estimate_str)s");

QStringList head(const QString& format)
{
    return {u"--extract-audio"_s,  u"--audio-format"_s,      format,    u"--newline"_s,
            u"--no-playlist"_s,    u"--progress-template"_s, kTemplate, u"-o"_s,
            u"%(title)s.%(ext)s"_s};
}

// The run's report requests, which come just before the link.
QStringList report()
{
    const QString file = u".veldtone-report.jsonl"_s;
    return {u"--print-to-file"_s,
            u"before_dl:%(.{id,title,uploader,channel,duration,thumbnail,webpage_url})j"_s,
            file,
            u"--print-to-file"_s,
            u"after_move:%(.{filepath,title,uploader,channel,duration,thumbnail,track,artist,"
            "artists,album,album_artist,track_number,release_year,chapters})j"_s,
            file};
}

QStringList lines(const QString& path)
{
    QString text = QString::fromUtf8(TestSupport::readFile(path));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

} // namespace

// The command line, the saved output choices, and the requests the engine turns away.
class TestEngineArgs : public QObject
{
    Q_OBJECT

private slots:
    void arguments_data()
    {
        QTest::addColumn<AudioFormat>("format");
        QTest::addColumn<AudioQuality>("quality");
        QTest::addColumn<QString>("ffmpeg");
        QTest::addColumn<bool>("artwork");
        QTest::addColumn<bool>("tags");
        QTest::addColumn<QStringList>("expected");

        const QString link = u"https://youtu.be/abc"_s;
        const QStringList bothOn = {u"--write-thumbnail"_s, u"--embed-metadata"_s};
        const QStringList ffmpegAt = {u"--ffmpeg-location"_s, u"/opt/tools/bin"_s};
        auto quality = [](const char* value) {
            return QStringList{u"--audio-quality"_s, QString::fromLatin1(value)};
        };

        QTest::newRow("mp3 320, everything on")
            << AudioFormat(AudioFormat::mp3) << AudioQuality(AudioQuality::k320)
            << u"/opt/tools/bin/ffmpeg"_s << true << true
            << head(u"mp3"_s) + quality("320k") + ffmpegAt + bothOn + QStringList{link};
        QTest::newRow("opus best gives 0")
            << AudioFormat(AudioFormat::opus) << AudioQuality(AudioQuality::best) << QString()
            << true << false
            << head(u"opus"_s) + quality("0") + QStringList{u"--write-thumbnail"_s, link};
        QTest::newRow("flac 128 has no quality")
            << AudioFormat(AudioFormat::flac) << AudioQuality(AudioQuality::k128)
            << u"/opt/tools/bin/ffmpeg"_s << true << true
            << head(u"flac"_s) + ffmpegAt + bothOn + QStringList{link};
        QTest::newRow("wav never embeds a picture")
            << AudioFormat(AudioFormat::wav) << AudioQuality(AudioQuality::k320)
            << u"/opt/tools/bin/ffmpeg"_s << true << true
            << head(u"wav"_s) + ffmpegAt + QStringList{u"--embed-metadata"_s, link};
        QTest::newRow("wav bare: ten arguments")
            << AudioFormat(AudioFormat::wav) << AudioQuality(AudioQuality::best) << QString()
            << false << false << head(u"wav"_s) + QStringList{link};
    }
    void arguments()
    {
        QFETCH(AudioFormat, format);
        QFETCH(AudioQuality, quality);
        QFETCH(QString, ffmpeg);
        QFETCH(bool, artwork);
        QFETCH(bool, tags);
        QFETCH(QStringList, expected);
        expected = expected.first(expected.size() - 1) + report() + expected.last(1);
        const std::optional<QString> ffmpegPath =
            ffmpeg.isEmpty() ? std::nullopt : std::optional<QString>(ffmpeg);
        QCOMPARE(extractionArguments(u"https://youtu.be/abc"_s, format, quality, ffmpegPath,
                                     artwork, tags),
                 expected);
        // The cookies come last before the link.
        const QStringList cookies =
            extractionArguments(u"https://youtu.be/abc"_s, format, quality, ffmpegPath, artwork,
                                tags, {u"--cookies-from-browser"_s, u"edge"_s});
        QCOMPARE(cookies.last(3),
                 (QStringList{u"--cookies-from-browser"_s, u"edge"_s, u"https://youtu.be/abc"_s}));
    }

    // What the engine really hands the tool: its selections where the request gives none, the
    // trimmed link, ffmpeg's folder, and the job's scratch folder inside the destination to
    // work in.
    void launchedCommandLine()
    {
        EngineFixture fixture({.standInScript = "for a in \"$@\"; do echo \"$a\"; done > "
                                                "\"$(dirname \"$0\")/args.txt\"\n"
                                                "pwd > \"$(dirname \"$0\")/cwd.txt\"\nexit 0"});
        QVERIFY(fixture.isReady());
        DownloadEngine& engine = fixture.engine();
        const QString argsFile = fixture.toolsPath() + u"/args.txt"_s;
        const QString ffmpegFolder = fixture.toolsPath();

        engine.setSelectedFormat(AudioFormat::opus);
        engine.setSelectedQuality(AudioQuality::k128);
        engine.setEmbedArtwork(false);
        engine.setTargetFolder(QUrl::fromLocalFile(fixture.downloadsPath() + QLatin1Char('/')));
        engine.startExtraction(u"  \n https://example.com/v?id=1 \t"_s);
        QCOMPARE(engine.currentUrl(), u"https://example.com/v?id=1"_s);
        QVERIFY(fixture.waitForEnd());
        QStringList given = lines(argsFile);
        // No configuration file of the user's is read, whatever the run.
        QCOMPARE(given.value(0), u"--ignore-config"_s);
        given.removeFirst();
        const QString workedIn = lines(fixture.toolsPath() + u"/cwd.txt"_s).value(0);
        QVERIFY2(QRegularExpression(u"^"_s + QRegularExpression::escape(fixture.downloadsPath()) +
                                    u"/\\.veldtone-[0-9a-f]{32}$"_s)
                     .match(workedIn)
                     .hasMatch(),
                 qPrintable(workedIn));
        const QStringList first =
            head(u"opus"_s) +
            QStringList{u"--audio-quality"_s, u"128k"_s, u"--ffmpeg-location"_s, ffmpegFolder,
                        u"--embed-metadata"_s} +
            report() + QStringList{u"https://example.com/v?id=1"_s};
        QCOMPARE(given, first);

        // The root folder is a folder like any other (never the working folder), checked
        // without writing into it.
        QCOMPARE(DownloadEngine::folderPath(QUrl::fromLocalFile(u"/"_s)), u"/"_s);
        QCOMPARE(DownloadEngine::folderPath(QUrl::fromLocalFile(u"/music//"_s)), u"/music"_s);
        QCOMPARE(OutputFiles::scratchFolder(u"/"_s, u"1f"_s), u"/.veldtone-1f"_s);
    }

    // A proxy and a speed limit reach every yt-dlp run; a text yt-dlp cannot use as a proxy
    // is refused and changes nothing.
    void proxyAndSpeedLimit()
    {
        EngineFixture fixture({.standInScript = "exit 0"});
        QVERIFY(fixture.isReady());
        DownloadEngine& engine = fixture.engine();
        for (const QString& refused : {u"http://"_s, u"-x"_s, u"socks5://h 1"_s, u"proxy:3128"_s})
            QVERIFY2(!engine.setProxy(refused), qPrintable(refused));
        for (const QString& usable : {QString(), u"socks5h://user:pass@127.0.0.1:1080"_s})
            QVERIFY2(engine.setProxy(usable), qPrintable(usable));
        engine.setSpeedLimitKBps(500);
        QCOMPARE(engine.ytDlpInvocation()->options.last(4),
                 (QStringList{u"--proxy"_s, u"socks5h://user:pass@127.0.0.1:1080"_s,
                              u"--limit-rate"_s, u"500K"_s}));
        engine.setSpeedLimitKBps(-5);
        QVERIFY(!engine.ytDlpInvocation()->options.contains(u"--limit-rate"_s));
    }

    void storedValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("loaded");

        const QVariant downloads = QVariant(); // the default stays
        QTest::newRow("quality 0 is best") << u"defaultQuality"_s << QVariant(u"0"_s)
                                           << QVariant::fromValue(AudioQuality(AudioQuality::best));
        QTest::newRow("quality 'best' is not a raw value")
            << u"defaultQuality"_s << QVariant(u"best"_s)
            << QVariant::fromValue(AudioQuality(AudioQuality::k320));
        QTest::newRow("format upper case") << u"defaultFormat"_s << QVariant(u"FLAC"_s)
                                           << QVariant::fromValue(AudioFormat(AudioFormat::mp3));
        QTest::newRow("tags as 0") << u"embedMetadata"_s << QVariant(0) << QVariant(false);
        QTest::newRow("folder as file URL")
            << u"targetFolder"_s << QVariant(u"file:///Users/a/Music/"_s)
            << QVariant(QUrl(u"file:///Users/a/Music/"_s));
        QTest::newRow("folder as a list")
            << u"targetFolder"_s << QVariant(QStringList{u"/a"_s, u"/b"_s}) << downloads;
        QTest::newRow("cookies from a browser")
            << u"cookiesFromBrowser"_s << QVariant(u"vivaldi"_s) << QVariant(u"vivaldi"_s);
        QTest::newRow("cookies from an option")
            << u"cookiesFromBrowser"_s << QVariant(u"--exec=x"_s) << QVariant(QString());
    }
    void storedValues()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, loaded);
        // The stored key names the property, except for the two "default" choices.
        const QString property = key == u"defaultQuality"  ? u"selectedQuality"_s
                                 : key == u"defaultFormat" ? u"selectedFormat"_s
                                                           : key;

        EngineFixture fixture({.standInScript = {}, .withYtDlp = false});
        const QString path = fixture.rootPath() + u"/stored.ini"_s;
        {
            QSettings settings(path, QSettings::IniFormat);
            if (stored.isValid())
                settings.setValue(key, stored);
            // A usable neighbour must load whatever happens to this key.
            if (key != u"defaultFormat")
                settings.setValue(u"defaultFormat"_s, u"flac"_s);
        }
        DownloadEngine engine(fixture.dependencies(), fixture.history(),
                              std::make_unique<QSettings>(path, QSettings::IniFormat));
        const QVariant value = engine.property(property.toLatin1().constData());
        if (!loaded.isValid()) {
            QCOMPARE(QDir::cleanPath(value.toUrl().toLocalFile()),
                     QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
        } else if (property == u"targetFolder") {
            QCOMPARE(value.toUrl(), loaded.toUrl());
            QCOMPARE(QDir::cleanPath(value.toUrl().path()), u"/Users/a/Music"_s);
        } else {
            QCOMPARE(value, loaded);
        }
        if (key != u"defaultFormat")
            QCOMPARE(engine.selectedFormat(), AudioFormat(AudioFormat::flac));
    }

    void refusedRequests_data()
    {
        QTest::addColumn<bool>("withTool");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("error");
        const QString invalid = u"Please enter a valid YouTube URL."_s;
        QTest::newRow("no tool") << false << u"https://youtu.be/x"_s
                                 << u"yt-dlp is missing. Please check Settings."_s;
        QTest::newRow("empty") << true << QString() << invalid;
        QTest::newRow("spaces and newlines") << true << u" \n\t \r\n "_s << invalid;
        QTest::newRow("an option") << true << u"  --exec rm"_s << invalid;
    }
    void refusedRequests()
    {
        QFETCH(bool, withTool);
        QFETCH(QString, link);
        QFETCH(QString, error);
        EngineFixture fixture(
            {.standInScript = "touch \"$(dirname \"$0\")/ran\"", .withYtDlp = withTool});
        QVERIFY(fixture.isReady());
        DownloadEngine& engine = fixture.engine();
        engine.startExtraction(link, std::nullopt, std::nullopt, std::nullopt,
                               fixture.completionHandler());
        QCOMPARE(engine.currentStatus(), DownloadStatus::failed(error));
        QVERIFY(engine.currentUrl().isEmpty());

        // The metadata fetch turns the same links away without touching its state.
        QSignalSpy fetching(&engine, &DownloadEngine::isFetchingMetadataChanged);
        bool answered = false;
        engine.fetchMetadata(link, [&](const std::optional<VideoMetadata>& result) {
            answered = true;
            QVERIFY(!result);
        });
        QTRY_VERIFY(answered);
        QCOMPARE(fetching.count(), 0);
        // Nothing was started that could still run the tool.
        QVERIFY(engine.findChildren<ToolRun*>().isEmpty());
        QVERIFY(!QFile::exists(fixture.toolsPath() + u"/ran"_s));
        QVERIFY(fixture.completions().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEngineArgs)
#include "tst_engine_args.moc"
