#include "app/headless/QtTextMeasurer.h"

#include <QFont>

#include <bit>
#include <cstdint>

namespace {
QFontMetricsF MetricsOf(const std::string &family, double pointSize)
{
    QFont font(QString::fromStdString(family));
    // In pixels, so that the screen's resolution plays no part; Qt at 96 dpi
    // rounds to the same whole pixel size (10 points: 13 px).
    font.setPixelSize(qRound(pointSize * 96.0 / 72.0));
    font.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(font);
}
} // namespace

const QtTextMeasurer::Font &QtTextMeasurer::FontFor(const std::string &family, double pointSize) const
{
    // By the size's bits, so that every size, even one that is no number, has one entry.
    const auto bits = std::bit_cast<std::uint64_t>(pointSize);
    for (const std::unique_ptr<Font> &font : m_fonts)
        if (std::bit_cast<std::uint64_t>(font->PointSize) == bits && font->Family == family)
            return *font;
    return *m_fonts.emplace_back(std::make_unique<Font>(Font{family, pointSize, MetricsOf(family, pointSize)}));
}

double QtTextMeasurer::Width(const Font &font, const std::string &utf8) const
{
    if (!m_lastText || *m_lastText != utf8) {
        if (m_rememberedWidths >= kRememberedWidths) {
            m_widths.clear();
            m_rememberedWidths = 0;
        }
        const auto entry = m_widths.try_emplace(utf8).first;
        m_lastText = &entry->first;
        m_lastWidths = &entry->second;
    }
    for (const auto &[measured, width] : *m_lastWidths)
        if (measured == &font)
            return width;
    const double width =
        font.Metrics.horizontalAdvance(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    m_lastWidths->emplace_back(&font, width);
    ++m_rememberedWidths;
    return width;
}

double QtTextMeasurer::TextWidth(const std::string &utf8, const std::string &family, double pointSize) const
{
    return Width(FontFor(family, pointSize), utf8);
}

// Keeps the text as it grows instead of building it anew for every character.
class QtTextMeasurer::QtRun final : public TextMeasurer::Run {
public:
    QtRun(const QtTextMeasurer &measurer, const Font &font) : m_measurer(measurer), m_font(font) {}

    void Reset() override { m_text.clear(); }
    double Append(const std::string &utf8) override
    {
        m_text += utf8;
        return m_measurer.Width(m_font, m_text);
    }

private:
    const QtTextMeasurer &m_measurer;
    const Font &m_font;
    std::string m_text;
};

std::unique_ptr<kelvox::TextMeasurer::Run> QtTextMeasurer::BeginRun(const std::string &family, double pointSize) const
{
    return std::make_unique<QtRun>(*this, FontFor(family, pointSize));
}
