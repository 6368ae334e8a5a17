// The pattern calculation and every shaping passage for the 160 standard
// garments (20 sizes x 2 body styles x 4 necks, 7 stitches and 10 rows to the
// inch), against copying the same number of bytes in the same run. The ratio
// is the figure to watch: the machines are shared, so absolute times wander.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/starting_garment.h"
#include "garment/sizes.h"
#include "pattern/calculate.h"
#include "writer/passages.h"

namespace purlane {
namespace {

std::vector<Session> StandardGarments() {
  std::vector<Session> garments;
  for (const SizeTable& size : kSizeTables) {
    for (const BodyStyle body : kBodyStyles) {
      for (const NeckStyle neck : kNeckStyles) {
        Session s;
        SetStartingGarment(s, 2024, 1, 1);  // tensions as a knitter starts with
        ApplyStandardSize(s, size.Code[0], size.Code.substr(1));
        ApplyBodyStyle(s, body);
        s.Garment.NeckStyle = neck;
        s.Garment.StitchGauge = 7;
        s.Garment.RowGauge = 10;
        garments.push_back(s);
      }
    }
  }
  return garments;
}

// The figures, then the passages in the order and with the arguments the
// document gives them.
void WritePassages(std::ostream& out, const Session& s) {
  const Design design{s.Garment, s.Sizes, CalculatePattern(s.Garment, s.Sizes), s.BedNeedles};
  const PatternFigures& f = design.Figures;
  const bool setIn = s.Garment.BodyStyle == BodyStyle::SetInSleeves;
  for (const Piece piece : {Piece::Back, Piece::Front}) {
    WriteCentredLine(out, piece == Piece::Back ? "B A C K" : "F R O N T");
    WriteBodyStart(out, design);
    if (setIn) {
      WriteSetInBody(out, design, piece);
    } else {
      WriteDroppedBody(out, design);
    }
    if (piece == Piece::Back) WriteBackShoulderRows(out, design);
  }
  WriteShaping(out, design, ShapedPart::Neck, Direction::Narrowing, f.FrontNeck.Decreases);
  WriteShaping(out, design, ShapedPart::Shoulder, Direction::Narrowing, f.Shoulder.Front);
  WriteWorkState(out, design, Piece::Front);
  WriteShaping(out, design, ShapedPart::Sleeve, Direction::Widening, f.Sleeve.Increases);
  if (setIn) {
    const CapFigures& cap = f.Sleeve.Cap;
    WriteShaping(out, design, ShapedPart::Sleeve, Direction::Narrowing,
                 {cap.EveryRow, cap.EveryOtherRow});
    WriteShaping(out, design, ShapedPart::Sleeve, Direction::Narrowing, cap.Decreases);
  }
  WriteWorkState(out, design, Piece::Sleeve);
  WriteRibBindOff(out, design);
}

std::string AllPassages(const std::vector<Session>& garments) {
  std::ostringstream out;
  for (const Session& s : garments) WritePassages(out, s);
  return out.str();
}

void PatternPassages(benchmark::State& state) {
  const std::vector<Session> garments = StandardGarments();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = AllPassages(garments);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void CopySameBytes(benchmark::State& state) {
  const std::vector<Session> garments = StandardGarments();
  const std::string text = AllPassages(garments);
  std::string copy(text.size(), '\0');
  for (auto _ : state) {
    text.copy(copy.data(), text.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(PatternPassages)->Unit(benchmark::kMicrosecond);
BENCHMARK(CopySameBytes)->Unit(benchmark::kMicrosecond);

// The console report as usual, keeping each benchmark's time for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  const std::map<std::string, double>& Times() const { return times_; }

 private:
  std::map<std::string, double> times_;
};

}  // namespace
}  // namespace purlane

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  purlane::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto& times = reporter.Times();
  const auto passages = times.find("PatternPassages");
  const auto copy = times.find("CopySameBytes");
  if (passages != times.end() && copy != times.end() && copy->second > 0) {
    std::printf(
        "figures and shaping passages of 160 garments: %.0f times the copy of the same bytes\n",
        passages->second / copy->second);
  }
  return 0;
}
