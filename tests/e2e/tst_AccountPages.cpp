// Form 18.9 and the expense worksheet of a case with a long worksheet, made
// with kelvoxctl and printed by LibreOffice: every listing line prints as the
// one line the pass laid out, no expense is cut between pages, every listing
// page is numbered, and an overridden answer is red in the draft and black in
// the PDF that is filed.

#include "app/headless/QtTextMeasurer.h"
#include "app/platform/KelvoxApplication.h"
#include "core/answers/Answers.h"
#include "core/answers/WSchedList.h"
#include "core/calc/AccountListing.h"
#include "core/calc/Calculate.h"
#include "core/files/ClientFile.h"
#include "core/misc/Misc.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvox;

// QtTest runs initTestCase first. It builds a case with kelvoxctl, prints Form 18.9 and the
// worksheet to a draft RTF and a filed PDF, prints the draft through LibreOffice, and recalculates
// the layout into m_store. The other slots only read the PDFs and the store that initTestCase
// leaves behind.
class tst_AccountPages final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void listingLinesPrintAsLaidOut();
    void expensesStayWholeAndPagesAreNumbered();
    void theSecondPageCarriesTheAttorney();
    void overridesAreRedInTheDraftAndBlackWhenFiled();

private:
    // A path inside the temporary directory. QTemporaryDir removes that directory when the test
    // object is destroyed.
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    // The text of one page of a PDF, as laid out, or in reading order.
    QString PageText(const QString &pdf, int page, bool layout = true) const;
    // Pixels of a PDF page that are plainly red.
    int RedPixels(const QString &pdf, int page) const;

    QTemporaryDir m_dir;
    // The answers reopened from the case file and recalculated in initTestCase. Listing lines are
    // read from page 12 of it and worksheet lines from page 24.
    TAnswer m_store;
    WSchedList m_worksheet;
    // Counted from kelvoxctl's print output: one per output line starting with "12:" for the
    // listing, or "24:" for the worksheet. In the filed PDF, the listing pages come first, then
    // one page, then the worksheet pages.
    int m_listingPages = 0;
    int m_worksheetPages = 0;
    QString m_filed;      // the PDF kelvoxctl exported
    QString m_draft;      // the RTF draft
    QString m_draftPrint; // the draft as LibreOffice prints it
};

namespace {

// Path to kelvoxctl, fixed at build time.
const QString kKelvoxctl = QStringLiteral(KELVOX_PROGRAM_DIR "/kelvoxctl");
// Set as an overridden answer through "13:0:3!=" in initTestCase;
// overridesAreRedInTheDraftAndBlackWhenFiled checks its colour.
const QString kOverridden = QStringLiteral("Harrowgate Lindqvist O'Malley-Brennan, for the Petitioners");
const QString kRegistration = QStringLiteral("0087654");

// The result of one process run; status stays -1 when the process did not finish in time or did
// not exit normally.
struct Run {
    int status = -1;
    QString out, err;
};

Run Tool(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    Run r;
    // Waits up to 300000 ms, which is five minutes. On timeout, the result keeps status -1 and no
    // output.
    if (!p.waitForFinished(300000))
        return r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// One worksheet row. Payee and description are joined with " | " into the name and address cell,
// and actual becomes the "X" mark.
struct Expense {
    const char *payee, *description, *category, *date, *amount;
    bool actual;
};

// Real payees of 60 characters and more, with their addresses and what was
// paid for; the attorney's fees run over the end of the first page.
const Expense kExpenses[] = {
    {"Riverside Methodist Hospital Obstetrics & Gynecology Associates",
     "3535 Olentangy River Road, Columbus, Ohio 43214 | prenatal care, delivery and three days of confinement",
     "Physician", "01/15/2026", "4,250.00", false},
    {"Dr. Evangeline Rosalind Papadopoulos-Whitaker, M.D., F.A.C.O.G.",
     "1000 Medical Plaza Drive, Suite 410, Dublin, Ohio 43017 | monthly prenatal visits and ultrasound", "Physician",
     "02/01/2026", "1,875.50", true},
    {"Nationwide Children's Hospital Neonatal Intensive Care Unit Billing",
     "700 Children's Drive, Columbus, Ohio 43205 | newborn nursery care, two days", "Hospital/Medical Facility",
     "02/20/2026", "12,480.75", false},
    {"OhioHealth Grant Medical Center Labor & Delivery Patient Accounts",
     "111 South Grant Avenue, Columbus, Ohio 43215 | birth mother's hospital stay", "Hospital/Medical Facility",
     "02/21/2026", "6,310.00", true},
    {"Harrowgate, Lindqvist & O'Malley-Brennan, Attorneys at Law LLC",
     "41 South High Street, Suite 2200, Columbus, Ohio 43215 | petition, consents and the hearing", "Attorney Fees",
     "03/01/2026", "3,500.00", false},
    {"Harrowgate, Lindqvist & O'Malley-Brennan, Attorneys at Law LLC",
     "41 South High Street, Suite 2200, Columbus, Ohio 43215 | home study and social and medical history",
     "Attorney Fees", "03/05/2026", "1,200.00", true},
    {"Harrowgate, Lindqvist & O'Malley-Brennan, Attorneys at Law LLC",
     "41 South High Street, Suite 2200, Columbus, Ohio 43215 | assessment of the birth mother", "Attorney Fees",
     "03/09/2026", "650.00", false},
    {"Harrowgate, Lindqvist & O'Malley-Brennan, Attorneys at Law LLC",
     "41 South High Street, Suite 2200, Columbus, Ohio 43215 | counseling referral and interlocutory hearing",
     "Attorney Fees", "03/13/2026", "900.00", false},
    {"Harrowgate, Lindqvist & O'Malley-Brennan, Attorneys at Law LLC",
     "41 South High Street, Suite 2200, Columbus, Ohio 43215 | final hearing and decree", "Attorney Fees", "03/17/2026",
     "1,100.00", false},
    {"Harrowgate, Lindqvist & O'Malley-Brennan, Attorneys at Law LLC",
     "41 South High Street, Suite 2200, Columbus, Ohio 43215 | travel to the birth mother's county", "Attorney Fees",
     "03/21/2026", "275.00", true},
    {"Franklin County Clerk of Courts, Certified Copies and Filing Services",
     "373 South High Street, Columbus, Ohio 43215 | certified copies of the birth record", "Attorney's Costs",
     "03/06/2026", "85.00", true},
    {"Adoption Circle of Central Ohio Family Services Agency, Incorporated",
     "2500 Corporate Exchange Drive, Columbus, Ohio 43231 | placement services and counseling of the birth mother",
     "Agency Fees", "03/10/2026", "6,000.00", false},
    {"Adoption Circle of Central Ohio Family Services Agency, Incorporated",
     "2500 Corporate Exchange Drive, Columbus, Ohio 43231 | travel and background checks", "Agency's Costs",
     "03/12/2026", "412.30", true},
    {"Birth mother's temporary maintenance and medical care, R.C. 5103.15",
     "paid to Buckeye Property Management, 88 East Broad Street | rent and utilities, three months",
     "Maintenance/RC 5103.15", "03/15/2026", "2,700.00", false},
    {"Sunrise Therapeutic Foster Care Homes of Southeastern Franklin County",
     "4040 East Main Street, Whitehall, Ohio 43213 | foster care before placement, 21 days", "Foster Care",
     "03/20/2026", "630.00", false},
    {"Attorney Bartholomew Quincy Featherstonehaugh-Worthington III, Esq.",
     "600 East Town Street, Columbus, Ohio 43215 | guardian ad litem for the minor", "Guardian Ad Litem", "03/25/2026",
     "750.00", false},
    {"Franklin County Probate Court, Adoption Division Filing and Cost Deposit",
     "373 South High Street, 22nd Floor, Columbus, Ohio 43215 | filing fee and cost deposit", "Court Costs",
     "04/01/2026", "350.00", true},
    {"Greyhound Lines and Columbus Yellow Cab Transportation Services for Birth Mother",
     "transportation to medical appointments, twelve trips", "Other Disbursements", "04/02/2026", "164.20", false},
    {"Kroger Marketplace Grocery and Pharmacy, Store 547, Hilliard-Rome Road",
     "1600 Hilliard-Rome Road, Hilliard, Ohio 43026 | birth mother's living expenses, food and medicine",
     "Other Disbursements", "04/03/2026", "1,040.00", false},
};

} // namespace

QString tst_AccountPages::PageText(const QString &pdf, int page, bool layout) const
{
    const QString p = QString::number(page);
    // Page p only ("-f p -l p"), with the text sent to standard output ("-").
    QStringList arguments = {"-f", p, "-l", p, pdf, "-"};
    if (layout)
        arguments.prepend("-layout");
    return Tool(QStringLiteral("pdftotext"), arguments).out;
}

int tst_AccountPages::RedPixels(const QString &pdf, int page) const
{
    const QString p = QString::number(page);
    // Named after both the PDF and the page, so renders of the draft and the filed PDF do not
    // overwrite each other.
    const QString stem = Path(QFileInfo(pdf).completeBaseName() + "-page" + p);
    // Renders a single page at 100 dpi; -singlefile writes stem.png with no page-number suffix.
    Tool(QStringLiteral("pdftoppm"), {"-r", "100", "-png", "-singlefile", "-f", p, "-l", p, pdf, stem});
    const QImage image(stem + ".png");
    // Returns -1 when no image was made, which fails both the "> 200" check and the "== 0" check.
    if (image.isNull())
        return -1;
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Plainly red means red above 160 with green and blue below 90, so black text and grey
            // edges do not count.
            red += c.red() > 160 && c.green() < 90 && c.blue() < 90;
        }
    return red;
}

void tst_AccountPages::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Skips rather than fails when LibreOffice or poppler is not on PATH.
    for (const char *tool : {"soffice", "pdftotext", "pdftoppm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("LibreOffice or poppler-utils missing: run scripts/setup");
    QVERIFY2(QFile::exists(kKelvoxctl), "kelvoxctl is not built");

    const QString start = Path("new.kvx"), kvx = Path("account.kvx");
    // Makes a new case, then sets every answer and worksheet row in one "set" call that writes
    // account.kvx.
    QCOMPARE(Tool(kKelvoxctl, {"new", "-o", start}).status, 0);
    QStringList set = {
        "set",
        start,
        "0:0:0=Franklin",
        "0:0:1=Baby Girl O'Donnell",
        "0:0:2=Hon. Margaret A. Whitfield-Castellanos",
        "0:0:3=Emma Rose Whitfield",
        "0:0:4=2026 AD 001234",
        "0:0:5=Alexandra Catherine Montgomery-Fitzgerald de la Fuente-Smythe",
        "0:0:7=Christopher Jonathan Hollingsworth-Abernathy",
        "0:0:28=Harrowgate, Lindqvist & O'Malley-Brennan, Attorneys at Law LLC",
        "0:0:29=41 South High Street, Suite 2200, The Huntington Center Tower, Building C, Columbus Ohio "
        "Office Park",
        "0:0:30=Columbus",
        "0:0:31=Ohio",
        "0:0:32=43215-2416",
        "0:0:33=(614) 555-0199",
        "0:0:34=" + kRegistration,
        "13:0:3!=" + kOverridden,
    };
    int row = 0;
    for (const Expense &e : kExpenses) {
        // Worksheet cells are set as "ws:row:column", with columns 0 to 4 in Row order. The amount
        // gets a "$" added in front.
        const QString r = QStringLiteral("ws:%1:").arg(row++);
        set << r + "0=" + QString::fromUtf8(e.payee) + " | " + QString::fromUtf8(e.description)
            << r + "1=" + QString::fromUtf8(e.category) << r + "2=" + QString::fromUtf8(e.date)
            << r + "3=$" + QString::fromUtf8(e.amount) << r + "4=" + (e.actual ? "X" : "");
    }
    set << "-o" << kvx;
    const Run made = Tool(kKelvoxctl, set);
    QVERIFY2(made.status == 0, qPrintable(made.err));

    m_draft = Path("account.rtf");
    m_filed = Path("filed.pdf");
    const Run printed =
        Tool(kKelvoxctl, {"print", kvx, "--forms", "18.9,ExpenseWorksheet", "-o", m_draft, "--pdf", m_filed});
    QVERIFY2(printed.status == 0, qPrintable(printed.err));
    m_listingPages = int(printed.out.count(QRegularExpression("^12:", QRegularExpression::MultilineOption)));
    m_worksheetPages = int(printed.out.count(QRegularExpression("^24:", QRegularExpression::MultilineOption)));
    // At least two listing pages, so the page-break and continued-heading checks have something to
    // test.
    QVERIFY(m_listingPages >= 2);
    QVERIFY(m_worksheetPages >= 1);

    // The draft, printed as the word processor shows it.
    Tool(QStringLiteral("soffice"), {"--headless", "-env:UserInstallation=file://" + Path("lo"), "--convert-to", "pdf",
                                     "--outdir", Path("draft"), m_draft});
    m_draftPrint = Path("draft/account.pdf");
    QVERIFY2(QFile::exists(m_draftPrint), "LibreOffice did not print the draft");
    // KELVOX_E2E_OUT=DIR keeps the documents there, to look at.
    if (const QString keep = qEnvironmentVariable("KELVOX_E2E_OUT"); !keep.isEmpty())
        for (const QString &file : {m_draft, m_filed, m_draftPrint, kvx}) {
            // "account.pdf" is renamed "draft.pdf". Any older copy is removed first, because
            // QFile::copy does not overwrite.
            const QString to = keep + "/" + QFileInfo(file).fileName().replace("account.pdf", "draft.pdf");
            QFile::remove(to);
            QFile::copy(file, to);
        }

    // The page count from pdfinfo's "Pages:" line, or 0 when that line is missing.
    const int pages = Tool(QStringLiteral("pdfinfo"), {m_filed})
                          .out.section(QRegularExpression("Pages:\\s+"), 1)
                          .section('\n', 0, 0)
                          .toInt();
    // The one page between the listing and the worksheet is the one
    // theSecondPageCarriesTheAttorney reads.
    QCOMPARE(pages, m_listingPages + 1 + m_worksheetPages);

    // The pass as kelvoxctl ran it, to read what it laid out.
    QVERIFY(OpenFile(kvx.toStdString(), m_store, m_worksheet));
    QtTextMeasurer measurer;
    kelvox::Calculate(m_store, m_worksheet, measurer);
    QCOMPARE(m_store.NoOf18_9, m_listingPages);
}

// Each slot of the listing is one printed line: LibreOffice wraps none of
// them again, so the measuring agrees with the page.
void tst_AccountPages::listingLinesPrintAsLaidOut()
{
    // True when the text, with whitespace collapsed, lies within a single line of the page text;
    // an empty slot passes.
    const auto printedOnOneLine = [](const QString &page, const std::string &text) {
        const QString wanted = QString::fromStdString(text).simplified();
        if (wanted.isEmpty())
            return true;
        for (const QString &line : page.split('\n'))
            if (line.simplified().contains(wanted))
                return true;
        return false;
    };
    int checked = 0;
    for (int p = 0; p < m_listingPages; ++p) {
        const QString page = PageText(m_filed, p + 1);
        // The first page has kFirstPageSlots and later pages kLaterPageSlots. AccountSlot gives a
        // slot's first field; its two lines are fields a and a + 1.
        const int slots = p == 0 ? AccountListing::kFirstPageSlots : AccountListing::kLaterPageSlots;
        for (int s = 0; s < slots; ++s) {
            const int a = AccountListing::AccountSlot(p, s);
            for (int k : {0, 1}) {
                const std::string &text = m_store.Get(12, p, a + k);
                QVERIFY2(printedOnOneLine(page, text),
                         qPrintable(QStringLiteral("listing page %1: \"%2\" is not one printed line\n%3")
                                        .arg(p + 1)
                                        .arg(QString::fromStdString(text), page)));
                checked += !text.empty();
            }
        }
    }
    for (int p = 0; p < m_worksheetPages; ++p) {
        // Worksheet page p is PDF page m_listingPages + 2 + p, counting from 1. Each slot spans
        // four fields, and the first three are printed lines.
        const QString sheet = PageText(m_filed, m_listingPages + 2 + p);
        for (int s = 0; s < AccountListing::kWorksheetPageSlots; ++s)
            for (int k : {0, 1, 2}) {
                const std::string &text = m_store.Get(24, p, 4 * s + k);
                QVERIFY2(printedOnOneLine(sheet, text),
                         qPrintable(QStringLiteral("worksheet page %1: \"%2\" is not one printed line\n%3")
                                        .arg(p + 1)
                                        .arg(QString::fromStdString(text), sheet)));
                checked += !text.empty();
            }
    }
    // Guards against a pass over empty slots: more than 150 non-empty lines must have been
    // checked.
    QVERIFY(checked > 150);
}

// Every listing page says which page it is; an expense's date (its first
// line) and the end of its description print on the same page; a page that
// goes on with a category says so; the first page is full before the next
// begins; nothing is too long for its place.
void tst_AccountPages::expensesStayWholeAndPagesAreNumbered()
{
    QStringList pages;
    // pages counts from 0: listing pages first, then the form's second page at index
    // m_listingPages, then the worksheet pages.
    for (int p = 1; p <= m_listingPages + 1 + m_worksheetPages; ++p)
        pages << PageText(m_filed, p);
    for (int p = 0; p < pages.size(); ++p)
        QVERIFY2(!pages[p].contains("REDUCE TEXT"), qPrintable(QStringLiteral("page %1\n%2").arg(p + 1).arg(pages[p])));
    for (int p = 0; p < m_listingPages; ++p)
        QVERIFY2(pages[p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(m_listingPages)),
                 qPrintable(pages[p]));
    for (int p = 0; p < m_worksheetPages; ++p)
        QVERIFY(
            pages[m_listingPages + 1 + p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(m_worksheetPages)));

    // Returns the page index in [from, to) that holds the text: -1 when no page does, -2 when two
    // pages do.
    const auto pageOf = [&](const QString &text, int from, int to) {
        int found = -1;
        for (int p = from; p < to; ++p)
            if (pages[p].simplified().contains(text.simplified())) {
                if (found >= 0)
                    return -2; // printed twice
                found = p;
            }
        return found;
    };
    int continued = 0;
    for (const Expense &e : kExpenses) {
        // Each expense is found by its long date and by the last part of its description, once in
        // the listing and again in the worksheet. A date found on no page, or on two pages, fails.
        const QString date = QString::fromStdString(LongDateText(e.date));
        const QString end = QString::fromUtf8(e.description).section(" | ", -1);
        for (const auto &[from, to] :
             {std::pair{0, m_listingPages}, std::pair{m_listingPages + 1, m_listingPages + 1 + m_worksheetPages}}) {
            const int first = pageOf(date, from, to);
            QVERIFY2(first >= 0, qPrintable(date));
            QVERIFY2(pageOf(end, from, to) == first,
                     qPrintable(QStringLiteral("the expense of %1 does not end on its page").arg(date)));
        }
    }
    for (int p = 1; p < m_listingPages; ++p) {
        // Field a + 1 of slot 0 on a later page holds that page's heading; if it ends in "
        // (continued)", it must appear on the page.
        const QString head = QString::fromStdString(m_store.Get(12, p, AccountListing::AccountSlot(p, 0) + 1));
        if (head.endsWith(" (continued)")) {
            ++continued;
            QVERIFY(pages[p].contains(head));
        }
    }
    QVERIFY2(continued > 0, "the case should carry a category over a page");

    // The first page broke only where the next expense, with its heading,
    // no longer fitted.
    int used = 0;
    // used is the number of slots up to and including the last one on page 1 whose second line is
    // filled.
    for (int s = 0; s < AccountListing::kFirstPageSlots; ++s)
        if (!m_store.Get(12, 0, AccountListing::AccountSlot(0, s) + 1).empty())
            used = s + 1;
    // next counts the heading in slot 0 plus the lines of the first expense from slot 1 on. It
    // stops at an empty line, or at slot 2 or later when the first field is filled, since that
    // starts another expense.
    int next = 1; // the heading that opens page 2, and the lines of its first expense
    for (int s = 1; s < AccountListing::kLaterPageSlots; ++s) {
        const int a = AccountListing::AccountSlot(1, s);
        if (m_store.Get(12, 1, a + 1).empty() || (s > 1 && !m_store.Get(12, 1, a).empty()))
            break;
        ++next;
    }
    // If used + next fits within kFirstPageSlots, page 1 broke before it had to.
    QVERIFY2(used + next > AccountListing::kFirstPageSlots,
             qPrintable(QStringLiteral("page 1 holds %1 lines; %2 more would have fitted").arg(used).arg(next)));
}

void tst_AccountPages::theSecondPageCarriesTheAttorney()
{
    // In reading order, the signature captions one after the other.
    const QString second = PageText(m_filed, m_listingPages + 1, false).simplified();
    for (const QString &fact :
         {kRegistration, QStringLiteral("(614) 555-0199"), QStringLiteral("Columbus, Ohio 43215-2416"),
          QStringLiteral("2026 AD 001234"), kOverridden, QStringLiteral("Alexandra Catherine Montgomery-Fitzgerald"),
          QStringLiteral("Smythe, Petitioner"),
          QStringLiteral("Christopher Jonathan Hollingsworth-Abernathy, Petitioner"),
          QStringLiteral("The petitioners have reviewed"),
          QStringLiteral("41 South High Street, Suite 2200, The Huntington Center Tower, Building C, Columbus Ohio")})
        QVERIFY2(second.contains(fact), qPrintable(fact + "\n" + second));
}

void tst_AccountPages::overridesAreRedInTheDraftAndBlackWhenFiled()
{
    QFile draft(m_draft);
    QVERIFY(draft.open(QIODevice::ReadOnly));
    const QByteArray rtf = draft.readAll();
    // The colour table starts with auto, then pure red as colour 1.
    QVERIFY(rtf.contains("{\\colortbl;\\red255\\green0\\blue0;"));
    QVERIFY2(rtf.contains("\\cf1 " + kOverridden.toLatin1() + "\\cf0 "), "the draft marks the override in colour 1");

    const int second = m_listingPages + 1;
    // The overridden answer is on this page. The draft's print must show more than 200 red pixels
    // here, and the filed PDF none.
    const int redDraft = RedPixels(m_draftPrint, second);
    const int redFiled = RedPixels(m_filed, second);
    QVERIFY2(redDraft > 200, qPrintable(QStringLiteral("%1 red pixels in the draft").arg(redDraft)));
    QCOMPARE(redFiled, 0);
    // No other page of the draft's print may show any red.
    for (int p = 1; p <= m_listingPages + 1 + m_worksheetPages; ++p)
        if (p != second)
            QCOMPARE(RedPixels(m_draftPrint, p), 0);
    // The filed PDF must still print the overridden text, only not in red.
    QVERIFY(PageText(m_filed, second).simplified().contains(kOverridden));
}

int main(int argc, char **argv)
{
    // A KelvoxApplication exists for the whole run; qExec gets the same arguments for its own
    // options.
    KelvoxApplication app(argc, argv);
    tst_AccountPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_AccountPages.moc"
