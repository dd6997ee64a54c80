// TextLayout: what text costs on the CPU: the font chain opened and the first labels of a scene
// shaped and drawn into the atlas (start-up pays it), a label laid out again in a later frame
// (every frame pays it), and the first name in other scripts (it opens a fallback font).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/render/FontFace.h"
#include "host/render/TextLayout.h"

namespace {

// The splash's and the menu's labels, much as their first frame shows them.
const std::vector<std::string> FirstLabels{"PLAY",          "<smallcaps>High score</smallcaps>",
                                           "287",           "PLAYERS",
                                           "NAMES",         "2 PLAYERS",
                                           "tap to change", "Let's Roll",
                                           "BANK",          "ROLL"};

void BM_OpenFontAndLayFirstLabels(benchmark::State& state) {
    for (auto _ : state) {
        FontFace font(FontFace::GameFonts());
        for (const std::string& label : FirstLabels) {
            TextBlock block = LayoutText(font, label, TextLabel::Alignment::Center);
            benchmark::DoNotOptimize(block.quads.data());
        }
    }
}
BENCHMARK(BM_OpenFontAndLayFirstLabels)->Unit(benchmark::kMillisecond);

// Argument: the label's fit width in font sizes (0: none; 4: a long name is cut).
void BM_LayOutAShapedLabelAgain(benchmark::State& state) {
    FontFace font(FontFace::GameFonts());
    const std::string text = "<smallcaps>Alexandra Konstantinopoulou</smallcaps>\n 187";
    const TextWrap wrap{.fitWidth = static_cast<float>(state.range(0)), .minFitScale = 0.75f};
    LayoutText(font, text, TextLabel::Alignment::Center, wrap);
    for (auto _ : state) {
        TextBlock block = LayoutText(font, text, TextLabel::Alignment::Center, wrap);
        benchmark::DoNotOptimize(block.quads.data());
    }
}
BENCHMARK(BM_LayOutAShapedLabelAgain)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_FirstNamesInOtherScripts(benchmark::State& state) {
    for (auto _ : state) {
        FontFace font(FontFace::GameFonts());
        TextBlock block =
            LayoutText(font, "Дмитрий 李雷 محمد Łukasz 👍", TextLabel::Alignment::Center);
        benchmark::DoNotOptimize(block.quads.data());
    }
}
BENCHMARK(BM_FirstNamesInOtherScripts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
