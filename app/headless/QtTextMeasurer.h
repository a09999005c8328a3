#pragma once

#include "core/output/FitText.h"
#include "core/output/TextMeasurer.h"

#include <QFontMetricsF>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Measures with the font's real glyphs, without hinting, at 96 dpi. Widths are
// remembered: the pass measures the same texts at every field exit, and the
// merge fits the same answers at every assembly.
class QtTextMeasurer final : public kelvox::TextMeasurer {
public:
    double TextWidth(const std::string &utf8, const std::string &family, double pointSize) const override;
    std::unique_ptr<Run> BeginRun(const std::string &family, double pointSize) const override;
    // The expense texts are wrapped again at every field exit.
    kelvox::WrapCache *LastingWraps() const override { return &m_wraps; }

    QtTextMeasurer() = default;
    QtTextMeasurer(const QtTextMeasurer &) = delete;
    QtTextMeasurer &operator=(const QtTextMeasurer &) = delete;

private:
    class QtRun;

    // One font asked for.
    struct Font {
        std::string Family;
        double PointSize;
        QFontMetricsF Metrics;
    };
    // A text's widths in the fonts it was measured in.
    using Widths = std::vector<std::pair<const Font *, double>>;

    const Font &FontFor(const std::string &family, double pointSize) const;
    double Width(const Font &font, const std::string &utf8) const;

    static constexpr std::size_t kRememberedWidths = 200000;
    mutable std::vector<std::unique_ptr<Font>> m_fonts; // a few: the form fonts and the fitting sizes
    mutable std::unordered_map<std::string, Widths> m_widths;
    mutable std::size_t m_rememberedWidths = 0;
    // The text last looked up: fitting measures one text in size after size.
    mutable const std::string *m_lastText = nullptr;
    mutable Widths *m_lastWidths = nullptr;
    mutable kelvox::WrapCache m_wraps{*this};
};
