// Writing the instructions (figures, document, pages, the file synced and put
// in place) against copying a file of the same size with the same care, both
// timed in one run so that a busy machine slows both alike.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/garment_page.h"
#include "app/starting_garment.h"
#include "garment/sizes.h"
#include "support/scratch.h"
#include "writer/instructions.h"

namespace {

using namespace purlane;
namespace fs = std::filesystem;
using Stopwatch = std::chrono::steady_clock;

// Size only refers to its characters, which belong to a literal or to the size table here; a
// Garment must not outlive them.
struct Garment {
  std::string_view Size;
  BodyStyle Body;
  NeckStyle Neck;
};

// Splits the size code into its letter and the rest, "M40" into 'M' and "40". The starting values
// go in first so that the size, body and neck chosen here replace them.
Session SessionFor(const Garment& g) {
  Session session;
  SetStartingGarment(session, 2024, 3, 9);
  ApplyStandardSize(session, g.Size[0], g.Size.substr(1));
  ApplyBodyStyle(session, g.Body);
  session.Garment.NeckStyle = g.Neck;
  session.Garment.GarmentName = "Benchmark Pullover";
  return session;
}

// The standard garment with the longest document.
Garment Longest(std::size_t& bytes) {
  // Only a starting value: `bytes` begins at 0, so the first document with any text replaces it.
  // Of equally long documents the earliest is kept.
  Garment best{"M34", BodyStyle::SetInSleeves, NeckStyle::CrewNeck};
  bytes = 0;
  for (const SizeTable& table : kSizeTables) {
    for (BodyStyle body : kBodyStyles) {
      for (NeckStyle neck : kNeckStyles) {
        Garment g{table.Code, body, neck};
        std::ostringstream out;
        WriteDocument(out, DesignOf(SessionFor(g)).Value());
        if (out.str().size() > bytes) {
          bytes = out.str().size();
          best = g;
        }
      }
    }
  }
  return best;
}

// Copies in blocks of up to 65536 bytes, so a file of 150000 goes as 65536, 65536 and 18928. A
// write that takes fewer bytes than asked counts as failure, and fsync puts the disk's cost into
// the time.
bool CopyFile(const char* from, const char* to) {
  int in = ::open(from, O_RDONLY);
  int out = ::open(to, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  bool ok = in >= 0 && out >= 0;
  char buffer[1 << 16];
  for (ssize_t n; ok && (n = ::read(in, buffer, sizeof buffer)) > 0;)
    ok = ::write(out, buffer, static_cast<std::size_t>(n)) == n;
  ok = ok && ::fsync(out) == 0;
  if (in >= 0) ::close(in);
  // The close stands before `&& ok` so that it runs even after a failure; the other way round, the
  // descriptor would stay open.
  if (out >= 0) ok = ::close(out) == 0 && ok;
  return ok;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  // atoi gives 0 for text that is no number; at least one round must run, or Median would index an
  // empty list.
  if (rounds < 1) rounds = 1;
  std::size_t documentBytes = 0;
  Garment g = Longest(documentBytes);
  Session session = SessionFor(g);
  std::vector<double> writeTimes, copyTimes;
  std::uintmax_t pagedBytes = 0;
  {
    // The rounds write in a scratch folder that goes with everything in it.
    testing::ScratchWorkingDirectory scratch;
    // Stopping here keeps the rounds, which use relative names such as COPY.TXT, from writing into
    // some other folder.
    if (scratch.path().empty()) {
      std::perror("purlane bench: no scratch folder");
      return 1;
    }
    for (int i = 0; i < rounds; ++i) {
      auto start = Stopwatch::now();
      // The figures are worked out with each document, as F4 does.
      const OutcomeOf<Design> design = DesignOf(session);
      // A failed calculation hands on its own status, so the one check below covers both the
      // figures and the writing.
      const Outcome outcome =
          design ? WriteInstructions(design.Value(), MachinePlatform()) : design.Status();
      // One reading ends the write and starts the copy.
      auto written = Stopwatch::now();
      if (!outcome) {
        std::fprintf(stderr, "purlane bench: %s\n", outcome.Message().c_str());
        return 1;
      }
      // Copies the file this round has just written, so both sides handle the same number of
      // bytes.
      bool copied = CopyFile(session.Garment.OutputFile.str().c_str(), "COPY.TXT");
      auto done = Stopwatch::now();
      if (!copied) {
        std::perror("purlane bench: copy");
        return 1;
      }
      writeTimes.push_back(std::chrono::duration<double, std::micro>(written - start).count());
      copyTimes.push_back(std::chrono::duration<double, std::micro>(done - written).count());
    }
    // Read inside the block, because the file goes with the scratch folder at its end.
    pagedBytes = fs::file_size(session.Garment.OutputFile.str());
  }

  double write = Median(writeTimes), copy = Median(copyTimes);
  double ratio = copy > 0 ? write / copy : 0;
  const std::string_view body = BodyStyleText(g.Body), neck = NeckStyleText(g.Neck);
  // A string_view need not end in a null, so each is printed with its length, which `%.*s` takes
  // as an int.
  std::printf("garment with the longest document: %.*s, %.*s, %.*s\n",
              static_cast<int>(g.Size.size()), g.Size.data(), static_cast<int>(body.size()),
              body.data(), static_cast<int>(neck.size()), neck.data());
  std::printf("document %zu bytes, paged file %ju bytes, %d rounds (medians)\n", documentBytes,
              pagedBytes, rounds);
  std::printf("WriteInstructions (figures, document, pages, file synced): %10.1f us\n", write);
  std::printf("copying the paged file (read, write, sync):               %10.1f us\n", copy);
  std::printf("ratio %.2f; target at most 3: %s\n", ratio, ratio <= 3 ? "met" : "NOT met");
  return 0;
}
