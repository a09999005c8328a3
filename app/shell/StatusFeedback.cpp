/*
 * Lays out the main window's status bar with three labels. The first is a rich-text label for the
 * last file written, the second a plain-text label for a field's problem, and the third a
 * permanent legend of the field colours. Notes use the bar's own temporary message. The message
 * and the written-file label share the left side: showing the label clears the message, and a new
 * message hides the label, either directly or through messageChanged. note() and problem() return
 * only what is visible.
 */
#include "app/shell/StatusFeedback.h"

#include "app/platform/Desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QUrl>

StatusFeedback::StatusFeedback(QStatusBar *bar)
    : m_bar(bar), m_written(new QLabel(bar)), m_problem(new QLabel(bar)), m_legend(new QLabel(bar))
{
    m_bar->setObjectName(QStringLiteral("stbFeedback"));
    m_written->setObjectName(QStringLiteral("lblFileWritten"));
    // Rich text so that the folder can be a link; showFileWritten HTML-escapes every part it puts
    // in.
    m_written->setTextFormat(Qt::RichText);
    m_written->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_written->hide();
    // The link holds the folder's file URL, which the desktop opens.
    QObject::connect(m_written, &QLabel::linkActivated, m_written,
                     [](const QString &link) { Desktop::instance().openUrl(QUrl(link)); });
    m_problem->setObjectName(QStringLiteral("lblFieldProblem"));
    // Plain text, so a problem containing < or & shows exactly as written.
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->hide();
    // A stretch of 1 on each label lets the two share the space to the left of the legend.
    m_bar->addWidget(m_written, 1);
    m_bar->addWidget(m_problem, 1);

    // The colours of the page's fields, as the style sheet gives them.
    m_legend->setObjectName(QStringLiteral("lblFieldLegend"));
    m_legend->setTextFormat(Qt::RichText);
    // These colours are not taken from the style sheet; a change to the field colours there needs
    // the same change here.
    m_legend->setText(QStringLiteral("<span style=\"background:#ffffff\">&nbsp;typed&nbsp;</span> "
                                     "<span style=\"background:#fff8dc\">&nbsp;calculated&nbsp;</span> "
                                     "<span style=\"background:#f0ffff;color:#ff0000\">&nbsp;overridden&nbsp;</span>"));
    m_legend->setToolTip(QStringLiteral("Double-click a calculated field, or press Ctrl+E, to type your own value "
                                        "(override it); Ctrl+U gives the calculation back."));
    // A permanent widget is not covered by showMessage, so the legend stays while notes come and
    // go.
    m_bar->addPermanentWidget(m_legend);
    // A non-empty message takes the written label's place. The empty text sent when a message
    // times out or is cleared leaves the label as it is.
    QObject::connect(m_bar, &QStatusBar::messageChanged, m_written, [this](const QString &text) {
        if (!text.isEmpty())
            m_written->hide();
    });
}

void StatusFeedback::showNote(const QString &text, int milliseconds)
{
    // The label is hidden here directly, before the message is shown.
    m_written->hide();
    m_bar->showMessage(text, milliseconds);
}

void StatusFeedback::showFileWritten(const QString &what, const QString &path)
{
    // clearMessage sends an empty messageChanged, which the constructor's handler ignores, so the
    // label shown below stays visible.
    m_bar->clearMessage();
    const QFileInfo file(path);
    const QString folder = QUrl::fromLocalFile(file.absolutePath()).toString();
    m_written->setText(QStringLiteral("%1 <a href=\"%2\">%3</a>")
                           .arg(what.toHtmlEscaped(), folder.toHtmlEscaped(),
                                QDir::toNativeSeparators(file.absoluteFilePath()).toHtmlEscaped()));
    m_written->setToolTip(QStringLiteral("Open the folder"));
    m_written->show();
}

void StatusFeedback::showCalculatedHint(bool overrideable)
{
    showNote(overrideable ? QStringLiteral("This value is calculated. To type your own, double-click the field or "
                                           "press Ctrl+E (Override); Ctrl+U gives the calculation back.")
                          : QStringLiteral("This value is calculated from other answers and cannot be typed over."),
             10000);
}

QString StatusFeedback::note() const
{
    // The temporary message comes first because it is what the bar shows over the label.
    if (!m_bar->currentMessage().isEmpty())
        return m_bar->currentMessage();
    return m_written->isHidden() ? QString() : m_written->text();
}

void StatusFeedback::showProblem(const QString &text)
{
    // The note and the written label go so that only the problem shows; clearProblem does not
    // bring them back.
    m_bar->clearMessage();
    m_written->hide();
    m_problem->setText(text);
    m_problem->show();
}

void StatusFeedback::clearProblem()
{
    // Cleared as well as hidden, so a later show without new text starts empty.
    m_problem->clear();
    m_problem->hide();
}

QString StatusFeedback::problem() const
{
    return m_problem->isHidden() ? QString() : m_problem->text();
}
