// A points ranking of every player printed as PDF, beside cairo's own cost of
// drawing the same lines: the baseline is the least pango and cairo can do,
// with the lines already split, already UTF-8, set in the same font on the
// same grid. What the renderer adds over it is finding the pages and lines in
// the printer stream and the code page conversion.
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "bench_league.h"
#include "figures.h"
#include "text/cp437.h"
#include "kit/pdf_render.h"
#include "data/reports/rankings.h"

namespace bench {

namespace {

const std::string& ranking_stream() {
    static const std::string bytes = [] {
        League l;
        l.members = make_members(config().players);
        return reports::rank_list_text(l, reports::kPointsRanking, "The Fairlog");
    }();
    return bytes;
}

void RenderRanking(benchmark::State& state) {
    const std::string& stream = ranking_stream();
    const pdf::Paper paper = pdf::A4();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const pdf::Rendered doc = pdf::Render(stream, paper, "Points Ranking");
        if (!doc.ok) {
            state.SkipWithError("the ranking was not drawn");
            return;
        }
        bytes = doc.pdf.size();
        benchmark::DoNotOptimize(doc.pdf.data());
    }
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void CairoBaseline(benchmark::State& state) {
    // The work done before timing: the pages as lists of UTF-8 lines, blank
    // lines and trailing blanks already gone, and the renderer's grid.
    const std::string& stream = ranking_stream();
    std::vector<std::vector<std::pair<int, std::string>>> pages;
    for (std::string_view page : pdf::SplitPages(stream)) {
        auto& lines = pages.emplace_back();
        const std::vector<std::string_view> split = pdf::SplitLines(page);
        for (std::size_t row = 0; row < split.size(); ++row) {
            std::string line(split[row]);
            while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
            if (!line.empty()) lines.emplace_back(static_cast<int>(row), text::cp437_to_utf8(line));
        }
    }
    const pdf::Paper paper = pdf::A4();
    const pdf::Rendered grid = pdf::Render("x", paper);
    const double left = grid.cell_width_pt * pdf::kMarginColumns;
    const double top = grid.line_pitch_pt * pdf::kMarginLines;

    for (auto _ : state) {
        std::string out;
        cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(append, &out, paper.width_pt, paper.height_pt);
        cairo_t* cr = cairo_create(surface);
        PangoLayout* layout = pango_cairo_create_layout(cr);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(pango_layout_get_context(layout), FALSE);
        PangoFontDescription* font = pango_font_description_from_string(pdf::kFontFamily);
        pango_font_description_set_absolute_size(font, grid.font_size_pt * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        for (const auto& page : pages) {
            for (const auto& [row, text] : page) {
                pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
                cairo_move_to(cr, left, top + grid.line_pitch_pt * row);
                pango_cairo_show_layout(cr, layout);
            }
            cairo_show_page(cr);
        }
        pango_font_description_free(font);
        g_object_unref(layout);
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        benchmark::DoNotOptimize(out.data());
    }
}

}  // namespace

void register_pdf_benchmarks() {
    shared_settings(benchmark::RegisterBenchmark("pdf/Render_points_ranking", RenderRanking));
    shared_settings(benchmark::RegisterBenchmark("pdf/baseline_cairo_same_lines", CairoBaseline));
}

}  // namespace bench
