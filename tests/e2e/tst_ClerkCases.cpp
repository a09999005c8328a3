// Real-sized cases, made with kelvoxctl as an office would script them, every
// form printed through LibreOffice and read back as a probate clerk reads it:
// no answer replaced by "REDUCE TEXT", the name after adoption whole in every
// caption, the notice of R.C. 3107.11(B) on exactly the notices it belongs
// to, one petitioner never spoken of as two, dates written out, and Form 19.3
// on its two pages.
//
// KELVOX_E2E_OUT=DIR keeps each case and its PDF there, to look at.

#include "app/platform/KelvoxApplication.h"
#include "core/calc/PrintWords.h"
#include "core/output/RtfMerge.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

// Path to the command-line tool, built from the KELVOX_PROGRAM_DIR compile definition;
// initTestCase fails the run if the file is not there.
const QString kCtl = QStringLiteral(KELVOX_PROGRAM_DIR "/kelvoxctl");

// 60 characters, the name the caption prints in capitals.
const QString kMinor = QStringLiteral("Infant Boy Fitzgerald-Worthington de la Cruz-Pérez O'Donnell");

// 60 characters, accents, an apostrophe and "&" where an office meets them.
const QString kFirstPetitioner = QStringLiteral("Maximilian Alexander Fitzgerald-Worthington de la Cruz-Pérez");
// The name after adoption, checked whole in captions: in capitals on most captioned pages and as
// written on page types 25 and 27.
const QString kNameAfter = QStringLiteral("Sebastián Maximilian O'Donnell-Whitaker Jr"); // 42
// The longest answer here, and the only one allowed to print as small as 16 half points (8 points)
// in the size check.
const QString kAddress = QStringLiteral("1487 Maple Hollow Drive, Apartment 12B, Building Seven, Cross Creek Village "
                                        "Estates, North Wing, Rear Entrance");                            // 110
const QString kAttorney = QStringLiteral("Daniel P. Okafor-Lindqvist, Okafor & Lindqvist Law Group LLC"); // 60
// Checked together with kAttorney on the pages that carry the attorney block (page types 13, 15,
// 23 and 26).
const QString kRegistration = QStringLiteral("0071234");

// Two petitioners, married; three notices: the mother, whose consent is
// required, the father, whose consent is said not to be required, and the
// agency; three consents and one entry finding consent not required.
QStringList TwoPetitioners()
{
    // Each string is one "key=value" argument passed to "kelvoxctl set" after the case file. The
    // fixed names given here are the ones the checks in printsWholeAndRight search for, so
    // changing a value means changing the matching expected text.
    return {QStringLiteral("0:0:0=Franklin"),
            QStringLiteral("0:0:1=") + kMinor,
            QStringLiteral("0:0:2=Hon. Margaret R. Ellison-Vanderbilt"),
            QStringLiteral("0:0:3=") + kNameAfter,
            QStringLiteral("0:0:4=2026 AD 00417"),
            QStringLiteral("0:0:5=") + kFirstPetitioner,
            QStringLiteral("0:0:6=38"),
            QStringLiteral("0:0:7=Claire Élise O'Donnell-Whitaker"),
            QStringLiteral("0:0:8=36"),
            QStringLiteral("0:0:9=") + kAddress,
            QStringLiteral("0:0:10=Upper Arlington"),
            QStringLiteral("0:0:11=Franklin"),
            QStringLiteral("0:0:12=Ohio"),
            QStringLiteral("0:0:13=43221-4417"),
            QStringLiteral("0:0:14=(614) 555-0199"),
            QStringLiteral("0:0:15=Married"),
            QStringLiteral("0:0:16=06/14/2014"),
            QStringLiteral("0:0:17=St. Mary's Church, Dayton, Montgomery County, Ohio"),
            QStringLiteral("0:0:18=") + kMinor,
            QStringLiteral("0:0:19=") + kNameAfter,
            QStringLiteral("0:0:20=22 Elm Street"),
            QStringLiteral("0:0:21=Westerville, Ohio 43081"),
            QStringLiteral("0:0:22=Franklin"),
            QStringLiteral("0:0:23=Rebecca Lynn Anastasia Doe-Hargreaves"),
            QStringLiteral("0:0:24=11/02/2026"),
            QStringLiteral("0:0:26=03/09/2026"),
            QStringLiteral("0:0:27=Riverside Methodist Hospital, Columbus, Franklin County, Ohio"),
            QStringLiteral("0:0:28=") + kAttorney,
            QStringLiteral("0:0:29=250 East Broad Street, Suite 900, Huntington Center Tower, Attn: Adoption "
                           "Department, Floor 9"),
            QStringLiteral("0:0:30=Columbus"),
            QStringLiteral("0:0:31=Ohio"),
            QStringLiteral("0:0:32=43215"),
            QStringLiteral("0:0:33=(614) 555-0142"),
            QStringLiteral("0:0:34=") + kRegistration,
            QStringLiteral("0:0:35=Rebecca Lynn Anastasia Doe-Hargreaves"),
            QStringLiteral("0:0:36=Mother"),
            QStringLiteral("0:0:37=05/21/2004"),
            QStringLiteral("0:0:38=22 Elm Street, Apartment 3"),
            QStringLiteral("0:0:39=Westerville"),
            QStringLiteral("0:0:40=Ohio"),
            QStringLiteral("0:0:41=43081"),
            QStringLiteral("0:0:42=X"),
            QStringLiteral("0:0:47=Jonathan Michael Hargreaves"),
            QStringLiteral("0:0:48=Father"),
            QStringLiteral("0:0:49=11/30/2001"),
            QStringLiteral("0:0:50=418 Cedar Point Road"),
            QStringLiteral("0:0:51=Sandusky"),
            QStringLiteral("0:0:52=Ohio"),
            QStringLiteral("0:0:53=44870"),
            QStringLiteral("0:0:55=X"),
            QStringLiteral("0:0:56=Failed without justifiable cause to provide more than de minimis contact with the "
                           "minor"),
            QStringLiteral("0:0:57=For at least one year immediately before the filing of the petition"),
            QStringLiteral("0:0:58=Has not seen, called or written to the minor since the birth, and has paid no "
                           "support"),
            QStringLiteral("0:0:59=12 years"),
            QStringLiteral("count:18_2=3"),
            QStringLiteral("count:18_3=3"),
            QStringLiteral("count:18_4=1"),
            QStringLiteral("1:0:30=Stepchild of the second petitioner"),
            QStringLiteral("1:0:31=A savings account at Huntington National Bank"),
            QStringLiteral("1:0:32=1,250.00"),
            QStringLiteral("2:0:1=X"),
            QStringLiteral("2:0:2=Rebecca Lynn Anastasia Doe-Hargreaves"),
            QStringLiteral("2:0:3=Mother"),
            QStringLiteral("2:0:7=X"),
            QStringLiteral("2:0:8=Franklin County Children Services"),
            QStringLiteral("2:0:9=Agency"),
            QStringLiteral("2:0:43=X"),
            QStringLiteral("2:0:44=Margaret Anne Doe"),
            QStringLiteral("2:0:41=03/12/2026"),
            QStringLiteral("2:0:42=Franklin County Children Services, 855 West Mound Street, Columbus"),
            QStringLiteral("3:0:4=07/15/2026"),
            QStringLiteral("3:0:5=9:30 a.m."),
            QStringLiteral("3:0:6=Courtroom 4B, 373 South High Street, 22nd Floor, Columbus, Ohio"),
            QStringLiteral("3:0:10=Jonathan Michael Hargreaves; Rebecca Lynn Anastasia Doe-Hargreaves; Franklin "
                           "County Children Services"),
            QStringLiteral("3:0:11=Certified mail, return receipt requested"),
            QStringLiteral("3:0:12=The Daily Reporter"),
            QStringLiteral("3:0:13=The clerk"),
            QStringLiteral("4:0:13=05/02/2026"),
            QStringLiteral("5:2:2!=Franklin County Children Services"),
            QStringLiteral("5:2:3!=855 West Mound Street, Columbus, Ohio 43223"),
            QStringLiteral("7:0:10=07/15/2026"),
            QStringLiteral("11:0:8=09/01/2026"),
            QStringLiteral("11:0:12=09/01/2026"),
            QStringLiteral("15:0:9=05/02/2026"),
            QStringLiteral("26:0:21=05/02/2026"),
            QStringLiteral("27:0:4=Li Wei"),
            QStringLiteral("27:0:5=04/03/2019"),
            QStringLiteral("27:0:6=F"),
            QStringLiteral("27:0:7=Hangzhou, Zhejiang Province"),
            QStringLiteral("27:0:9=China"),
            QStringLiteral("27:0:10=08/20/2021"),
            QStringLiteral("28:0:3=02/11/1988"),
            QStringLiteral("28:0:2=Cincinnati, Ohio"),
            QStringLiteral("28:0:8=09/01/2026"),
            QStringLiteral("20:0:6=X"),
            QStringLiteral("8:0:4=07/15/2026"),
            QStringLiteral("8:0:6=01/15/2027"),
            QStringLiteral("10:0:6=07/15/2026"),
            QStringLiteral("17:0:4=07/15/2026")};
}

// The same case as one petitioner would file it: no spouse.
QStringList OnePetitioner()
{
    // Keeps every two-petitioner assignment and appends values for keys already set. The
    // one-petitioner checks, such as no "petitioners" on any page, pass only if the later value
    // takes the place of the earlier one.
    return TwoPetitioners() << QStringLiteral("0:0:5=Bartholomew Montgomery-Fitzwilliam") << QStringLiteral("0:0:7=")
                            << QStringLiteral("0:0:8=") << QStringLiteral("0:0:15=Single") << QStringLiteral("0:0:16=")
                            << QStringLiteral("0:0:17=") << QStringLiteral("1:0:30=None");
}

// One petitioner who is married: the spouse does not join the petition.
QStringList OneMarriedPetitioner()
{
    // Builds on OnePetitioner and sets the marriage keys again, so the petition must show the date
    // of marriage while still speaking of one petitioner.
    return OnePetitioner() << QStringLiteral("0:0:15=Married") << QStringLiteral("0:0:16=06/14/2014")
                           << QStringLiteral("0:0:17=Dayton, Ohio")
                           << QStringLiteral("1:0:30=Stepchild: the minor's mother is the petitioner's spouse");
}

// One printed page, paired across three sources: the listing from "kelvoxctl print", pdftotext's
// two readings, and the matching slice of the merged RTF.
struct Page {
    // The two numbers at the start of the page's line in the print listing; the checks choose what
    // to expect by them.
    int type;
    int copy;
    QString layout;  // as pdftotext lays the page out
    QString text;    // the words in reading order, a wrapped cell's together, blanks squeezed
    std::string rtf; // the page as merged
};

// The size in half points in force at a place of a merged page: the last
// size word before it.
int SizeAt(const std::string &rtf, std::size_t at)
{
    // Walks backward through each "\fs" before the place and skips control words whose next
    // character is not a digit. For "\fs18 Maximilian…" it reads "18", because stoi stops at the
    // space. The p == 0 test ends the walk instead of computing p - 1 below zero.
    for (std::size_t p = rtf.rfind("\\fs", at); p != std::string::npos;
         p = p == 0 ? std::string::npos : rtf.rfind("\\fs", p - 1))
        if (p + 3 < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[p + 3])))
            return std::stoi(rtf.substr(p + 3, 4));
    // No size word before the place: 24 half points, the RTF default of 12 points.
    return 24;
}

// The sizes at which each occurrence of a text prints on a merged page.
std::vector<int> SizesOf(const std::string &rtf, const QString &text)
{
    // Empty when the text never appears on the page, so the size loop in the test checks nothing
    // there.
    std::vector<int> sizes;
    // Searches for the text as the merge escapes it, so accented letters and "&" match their RTF
    // form rather than the raw UTF-8.
    const std::string needle = kelvox::RtfEscape(text.toStdString());
    // Moving on by one character rather than the needle's length also finds overlapping
    // occurrences.
    for (std::size_t at = rtf.find(needle); at != std::string::npos; at = rtf.find(needle, at + 1))
        sizes.push_back(SizeAt(rtf, at));
    return sizes;
}

// Turns each run of spaces, tabs and newlines into one space, so a cell that pdftotext wraps onto
// two lines compares as one phrase.
QString Squeezed(const QString &text)
{
    return QString(text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// Page types whose caption carries the name after adoption, in capitals but
// on Forms 19.2 and 19.3 (the account's continuation pages, later copies of
// page type 12, head with the case number alone).
const std::set<int> kCaptioned{1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 20, 25, 27};

} // namespace

// Drives the built tool and the external print tools end to end; each data row makes, prints and
// checks one whole case.
class tst_ClerkCases final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void printsWholeAndRight_data();
    void printsWholeAndRight();

private:
    // Runs a program, waits up to five minutes and returns its standard output. On a timeout it
    // returns an empty string and leaves *exitCode as the caller set it. A crash reports -1.
    QString Run(const QStringList &arguments, int *exitCode = nullptr);
    // On failure returns an empty list and sets why to the reason.
    QList<Page> PrintAll(const QString &name, const QStringList &assignments, QString &why);

    // Holds every case, RTF and PDF made by this run, and is removed when the test object is
    // destroyed.
    QTemporaryDir m_dir;
};

QString tst_ClerkCases::Run(const QStringList &arguments, int *exitCode)
{
    // Only standard output is read back; standard error is never read.
    QProcess p;
    p.start(arguments.front(), arguments.mid(1));
    // Five minutes, since printing every form through LibreOffice can be slow.
    if (!p.waitForFinished(300000))
        return {};
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Skips the whole test, rather than failing it, when the print tools are absent. A missing
// kelvoxctl is a failure, because the build should have made it.
void tst_ClerkCases::initTestCase()
{
    for (const char *tool : {"soffice", "pdfinfo", "pdftotext"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("LibreOffice or poppler-utils missing: run scripts/setup");
    QVERIFY2(QFile::exists(kCtl), qPrintable(kCtl + " is not built"));
    QVERIFY(m_dir.isValid());
}

// Makes the case with kelvoxctl, prints every form to a PDF and reads back
// each page; each listed page must be one printed page.
QList<Page> tst_ClerkCases::PrintAll(const QString &name, const QStringList &assignments, QString &why)
{
    // The three files share the name from the data tag, so each row writes its own set in the
    // temporary directory.
    const QString kvx = m_dir.filePath(name + ".kvx");
    const QString pdf = m_dir.filePath(name + ".pdf");
    const QString rtf = m_dir.filePath(name + ".rtf");
    // Starts at -1 so that a timed-out run, which leaves it untouched, counts as failed.
    int code = -1;
    Run({kCtl, QStringLiteral("new"), QStringLiteral("-o"), kvx}, &code);
    if (code != 0) {
        why = QStringLiteral("kelvoxctl new failed");
        return {};
    }
    // The same file is both input and output, so the assignments are saved into the case just
    // made.
    Run(QStringList{kCtl, QStringLiteral("set"), kvx} << assignments << QStringLiteral("-o") << kvx, &code);
    if (code != 0) {
        why = QStringLiteral("kelvoxctl set failed");
        return {};
    }
    // Prints every form at once to one merged RTF and its PDF. The standard output lists the
    // pages, one line each.
    const QString listing = Run({kCtl, QStringLiteral("print"), kvx, QStringLiteral("--forms"), QStringLiteral("all"),
                                 QStringLiteral("-o"), rtf, QStringLiteral("--pdf"), pdf},
                                &code);
    if (code != 0 || !QFile::exists(pdf)) {
        why = QStringLiteral("kelvoxctl print failed");
        return {};
    }
    // Copies only the case and its PDF. Any earlier copy is removed first, because QFile::copy
    // does not overwrite an existing file.
    if (const QString keep = qEnvironmentVariable("KELVOX_E2E_OUT"); !keep.isEmpty()) {
        for (const QString &file : {kvx, pdf}) {
            const QString to = keep + "/" + QFileInfo(file).fileName();
            QFile::remove(to);
            QFile::copy(file, to);
        }
    }

    QList<Page> pages;
    // A listing line begins "type:copy" and a tab; any other line is ignored.
    static const QRegularExpression line(QStringLiteral("^(\\d+):(\\d+)\\t"));
    for (const QString &l : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (const auto m = line.match(l); m.hasMatch())
            pages.push_back({m.captured(1).toInt(), m.captured(2).toInt(), {}, {}, {}});
    // pdfinfo's "Pages:" count must equal the listed pages. For example, a form that spills onto a
    // second sheet gives one more printed page than listed, and the case fails here.
    const auto count =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Run({QStringLiteral("pdfinfo"), pdf}));
    if (!count.hasMatch() || count.captured(1).toInt() != pages.size()) {
        // When pdfinfo gives no count, the second number in the message is empty.
        why = QStringLiteral("%1 pages listed, %2 printed").arg(pages.size()).arg(count.captured(1));
        return {};
    }
    // The pages of the merged document follow one another after "\page ".
    QFile file(rtf);
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("no work file");
        return {};
    }
    // Read as bytes so the search for the escaped answers matches the file exactly.
    const std::string document = file.readAll().toStdString();
    std::size_t from = 0;
    for (int k = 0; k < pages.size(); ++k) {
        // The k-th slice between "\page " markers is paired with the k-th listed page. When
        // markers run out, the last slice runs to the end and any later pages get an empty RTF.
        const std::size_t next = document.find("\\page ", from);
        pages[k].rtf = document.substr(from, next == std::string::npos ? std::string::npos : next - from);
        // 6 is the length of "\page ", so the next slice starts just after the marker.
        from = next == std::string::npos ? document.size() : next + 6;
    }
    for (int k = 0; k < pages.size(); ++k) {
        const QString n = QString::number(k + 1);
        // The -layout reading keeps columns and line breaks. It is used for the date and caption
        // patterns and for failure messages.
        pages[k].layout = Run({QStringLiteral("pdftotext"), QStringLiteral("-layout"), QStringLiteral("-f"), n,
                               QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
        // The plain reading keeps reading order; squeezed, it is what most text checks search.
        pages[k].text = Squeezed(Run(
            {QStringLiteral("pdftotext"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")}));
    }
    return pages;
}

// noMiddleName is the petitioner's first name to look for on page type 22. It is empty where that
// check does not apply.
void tst_ClerkCases::printsWholeAndRight_data()
{
    QTest::addColumn<QStringList>("assignments");
    QTest::addColumn<bool>("two");
    QTest::addColumn<bool>("married");
    QTest::addColumn<QString>("noMiddleName"); // a petitioner's name, as HEA 2757 splits it
    QTest::newRow("two petitioners") << TwoPetitioners() << true << true << QString();
    QTest::newRow("one petitioner") << OnePetitioner() << false << false << QStringLiteral("Bartholomew");
    // Married but single in the petition: the date of marriage must show while "petitioners" must
    // not.
    QTest::newRow("one married petitioner") << OneMarriedPetitioner() << false << true << QStringLiteral("Bartholomew");
}

void tst_ClerkCases::printsWholeAndRight()
{
    QFETCH(QStringList, assignments);
    QFETCH(bool, two);
    QFETCH(bool, married);
    QFETCH(QString, noMiddleName);
    QString why;
    // Spaces in the data tag become underscores, so "one married petitioner" writes
    // one_married_petitioner.kvx and .pdf.
    const QList<Page> pages =
        PrintAll(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'), assignments, why);
    QVERIFY2(!pages.isEmpty(), qPrintable(why));

    const QString notice = QString::fromStdString(kelvox::calc::ContestNotice());
    const QString nameAfter = kNameAfter.toUpper();
    // A date still as typed, such as 07/15/2026. Every entered date must print written out, as the
    // petition check for "June 14, 2014" shows.
    static const QRegularExpression typedDate(QStringLiteral("\\b\\d{1,2}/\\d{1,2}/\\d{4}\\b"));
    // A line that starts with ", Petitioner" is a signature caption whose name printed empty.
    static const QRegularExpression bareCaption(QStringLiteral("(^|\\n)\\s*, Petitioner"));
    int orderPages = 0;
    bool nmi = false;
    for (const Page &page : pages) {
        const QString where = QStringLiteral("page type %1 copy %2").arg(page.type).arg(page.copy);
        const QString &text = page.text;
        QVERIFY2(!text.contains(QStringLiteral("REDUCE TEXT")), qPrintable(where + ":\n" + page.layout));
        QVERIFY2(!page.layout.contains(typedDate), qPrintable(where + ": a date as typed\n" + page.layout));
        // Continuation copies of page type 12 head with the case number alone, so they are left
        // out of the caption check.
        if (kCaptioned.count(page.type) && !(page.type == 12 && page.copy > 0)) {
            // Page types 25 and 27 print the name as entered; the other captioned pages print it
            // in capitals.
            const QString wanted = page.type == 25 || page.type == 27 ? kNameAfter : nameAfter;
            QVERIFY2(text.contains(wanted),
                     qPrintable(where + ": the name after adoption is not whole\n" + page.layout));
        }

        // Notice 0 goes to the mother, whose consent is required; notice 1 to
        // the father, whose consent is said not to be required; notice 2 to
        // the agency. Only the father's carries the statute's words.
        const bool warned = page.type == 4 && page.copy == 1;
        // Checks both ways: the notice text must appear on the father's notice and on no other
        // page.
        QVERIFY2(text.contains(notice) == warned, qPrintable(where + ": the R.C. 3107.11(B) notice\n" + page.layout));
        if (page.type == 4) {
            // Indexed by the copy number: 0 the mother, 1 the father, 2 the agency, matching the
            // order the case lists them.
            static const char *const to[] = {"TO: Rebecca Lynn Anastasia Doe-Hargreaves, 22 Elm Street",
                                             "TO: Jonathan Michael Hargreaves, 418 Cedar Point Road",
                                             "TO: Franklin County Children Services, 855 West Mound Street"};
            QVERIFY2(text.contains(QString::fromUtf8(to[page.copy])),
                     qPrintable(where + ": addressee\n" + page.layout));
            // The placement date 03/12/2026 must print as "March 12, 2026", followed by the agency
            // and its whole address.
            QVERIFY2(text.contains(QStringLiteral("home on by (agency or person) March 12, 2026 Franklin County "
                                                  "Children Services, 855 West Mound Street, Columbus")),
                     qPrintable(where + ": the placement is not whole\n" + page.layout));
        }

        // With one petitioner, neither the plural nor an empty signature caption may appear on any
        // page.
        if (!two) {
            QVERIFY2(!text.contains(QStringLiteral("petitioners"), Qt::CaseInsensitive),
                     qPrintable(where + ": speaks of petitioners\n" + page.layout));
            QVERIFY2(!page.layout.contains(bareCaption),
                     qPrintable(where + ": a bare signature caption\n" + page.layout));
        }
        // Names whole at 9 points or more, an address at 8 or more: fitted
        // where the line has the room, else on two lines at the body's size.
        const std::pair<QString, int> minimum[] = {{kFirstPetitioner, 18}, {kMinor.toUpper(), 18}, {nameAfter, 18},
                                                   {kAttorney, 18},        {kMinor, 18},           {kAddress, 16}};
        // Every occurrence of each answer on the page's RTF is checked at the size in force where
        // it starts.
        for (const auto &[answer, least] : minimum)
            for (const int size : SizesOf(page.rtf, answer))
                QVERIFY2(size >= least,
                         qPrintable(QStringLiteral("%1: \"%2\" at %3 half points").arg(where, answer).arg(size)));
        if (page.type == 23 || page.type == 15 || page.type == 26 || page.type == 13)
            QVERIFY2(text.contains(kRegistration) && text.contains(kAttorney),
                     qPrintable(where + ": the attorney block\n" + page.layout));
        // Counts the two order pages; each must cite R.C. 3107.18 and 3705.122.
        if (page.type == 27 || page.type == 28) {
            ++orderPages;
            QVERIFY(text.contains(QStringLiteral("R.C. 3107.18, 3705.122")));
        }
        // Squeezed, the layout reading must show the petitioner's first name followed by "Middle
        // (NMI)", because the single petitioners have no middle name.
        if (page.type == 22 && !noMiddleName.isEmpty())
            nmi = Squeezed(page.layout)
                      .contains(QStringLiteral("First ") + noMiddleName + QStringLiteral(" Middle (NMI)"));
    }
    // Exactly two order pages, so neither may be missing or printed twice.
    QCOMPARE(orderPages, 2);
    QVERIFY2(noMiddleName.isEmpty() || nmi, "HEA 2757 does not write (NMI) for a missing middle name");

    // The second printed page is read as the petition.
    const QString petition = Squeezed(pages[1].layout);
    // The trailing space in "1. Petitioner " keeps "1. Petitioners" from matching the
    // one-petitioner case.
    QVERIFY(petition.contains(two ? QStringLiteral("1. Petitioners") : QStringLiteral("1. Petitioner ")));
    QVERIFY(petition.contains(QStringLiteral("Relationship to the")));
    QVERIFY(petition.contains(QStringLiteral("A savings account at Huntington National Bank")));
    // The date of marriage prints written out exactly when the row is married.
    QCOMPARE(petition.contains(QStringLiteral("Date of marriage June 14, 2014")), married);
}

int main(int argc, char **argv)
{
    // The application object is built before the tests run, so they run inside a KelvoxApplication
    // and not a bare Qt application.
    KelvoxApplication app(argc, argv);
    tst_ClerkCases test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ClerkCases.moc"
