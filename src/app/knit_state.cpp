/*
 * Turns the knitter's place in a garment into a few lines of text and back, and works out the path
 * they live at. A caller takes the folder from KnitStateFolder and the path from KnitStatePath,
 * then hands that path to LoadKnitState and SaveKnitState. FormatKnitState and Parse are two
 * halves of one format, so a changed line in one needs the same change in the other. The
 * fingerprint inside the text ties the place to a plan, while the hash in the file name ties the
 * file to the garment.
 */
#include "app/knit_state.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string_view>
#include <vector>

#include "writer/document_text.h"

namespace purlane {
namespace {

constexpr std::string_view kHeader = "purlane knit-along 1";
constexpr std::size_t kLimit = 64 * 1024;
// Begins with a blank because LoadKnitState adds it straight after a finished sentence.
constexpr const char* kLeftAlone =
    " It is left as it is: start with --reset to knit this garment from the start.";

bool Absolute(const char* path) { return path != nullptr && path[0] == '/'; }

// Fills from the last digit back, four bits a step, and always gives 16 digits: 255 becomes
// 00000000000000ff. Parse insists on that width, and fingerprints are compared as text.
std::string Hex(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4)
    text[static_cast<std::size_t>(i)] = kDigits[value & 15];
  return text;
}

// FNV-1a in 64 bits, with overflow wrapping as unsigned arithmetic does. The result is part of the
// file name, so another hash would leave saved places unfound.
std::uint64_t Hash(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : text) {
    // Without the cast a byte above 127 would be sign-extended where char is signed, and the name
    // would differ between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// Words of a line, split at single blanks.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const std::size_t blank = line.find(' ');
    words.push_back(line.substr(0, blank));
    if (blank == std::string_view::npos) break;
    line.remove_prefix(blank + 1);
  }
  return words;
}

// Takes 0 to 999999: six digits cannot overflow the int, and signs are refused. from_chars stops
// at the first character that is no digit, so 12x is caught by comparing the end.
bool Whole(std::string_view word, int& value) {
  if (word.empty() || word.size() > 6 || word[0] == '-' || word[0] == '+') return false;
  const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), value);
  return failure == std::errc() && end == word.data() + word.size();
}

// The lines the program writes, read back exactly: anything else is damage.
bool Parse(std::string_view text, std::string& fingerprint, KnitProgress& progress) {
  // Results are stored as they are read and places are appended, so the caller passes an empty
  // progress and drops it when the answer is false.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;  // cut short
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  // Five lines are the least: header, garment, piece, bell and end, with no places. The end line
  // shows up a file cut just after a newline, which the loop above lets through.
  if (lines.size() < 5 || lines.front() != kHeader || lines.back() != "end") return false;
  std::vector<std::string_view> w = Words(lines[1]);
  if (w.size() != 2 || w[0] != "garment" || w[1].size() != 16) return false;
  fingerprint = std::string(w[1]);
  w = Words(lines[2]);
  if (w.size() != 2 || w[0] != "piece" || !Whole(w[1], progress.Piece)) return false;
  w = Words(lines[3]);
  if (w.size() != 2 || w[0] != "bell" || (w[1] != "on" && w[1] != "off")) return false;
  progress.Bell = w[1] == "on";
  for (std::size_t i = 4; i + 1 < lines.size(); ++i) {
    w = Words(lines[i]);
    KnitPlace place;
    int confirmed = 0;
    if (w.size() != 4 || w[0] != "place" || !Whole(w[1], place.Part) || !Whole(w[2], place.Row) ||
        !Whole(w[3], confirmed) || confirmed > 1)
      return false;
    place.Confirmed = confirmed == 1;
    progress.Places.push_back(place);
  }
  return true;
}

// Each folder of `path` that is missing, made for the user alone.
Outcome MakeFolders(const std::string& path) {
  // Starts at 1 to pass the leading slash and runs one past the last character, so that /a/b gives
  // /a and then /a/b. Parents come first because mkdir makes one level.
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at < path.size() && path[at] != '/') continue;
    const std::string folder = path.substr(0, at);
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode))
        return Outcome::Failure("Cannot make the folder " + Printable(folder) +
                                ": a file of that name is in the way.");
      continue;
    }
    // EEXIST is no failure: another process may have made the folder since the stat.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
      return Outcome::Failure("Cannot make the folder " + Printable(folder) + ": " +
                              std::strerror(errno) + ".");
  }
  return Outcome::Success();
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

}  // namespace

OutcomeOf<std::string> KnitStateFolder() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); Absolute(state))
    return std::string(state) + "/purlane";
  if (const char* home = std::getenv("HOME"); Absolute(home))
    return std::string(home) + "/.local/state/purlane";
  return Outcome::Failure(
      "Cannot keep your place: neither XDG_STATE_HOME nor HOME names a folder.");
}

std::string KnitStatePath(const std::string& folder, const GarmentInfo& garment) {
  std::string readable;
  // Each run of other characters becomes one dash, with none in front: Blue  Vest! gives
  // blue-vest- here and loses its last dash after the loop.
  for (const char c : garment.GarmentName.view()) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (letter || (lower >= 'a' && lower <= 'z')) {
      readable += lower;
    } else if (!readable.empty() && readable.back() != '-') {
      readable += '-';
    }
    if (readable.size() >= 24) break;
  }
  while (!readable.empty() && readable.back() == '-') readable.pop_back();
  if (readable.empty()) readable = "garment";
  // The newlines keep neighbouring parts apart, so AB with C differs from A with BC. The styles go
  // in by number, so renumbering them would lead to other files.
  const std::string identity = std::string(garment.GarmentName.view()) + '\n' +
                               std::string(garment.SizeCode.view()) + '\n' +
                               std::to_string(static_cast<int>(garment.BodyStyle)) + '\n' +
                               std::to_string(static_cast<int>(garment.NeckStyle));
  return folder + "/" + readable + "-" + Hex(Hash(identity)) + ".knit";
}

std::string FormatKnitState(std::uint64_t fingerprint, const KnitProgress& progress) {
  std::ostringstream out;
  out << kHeader << "\ngarment " << Hex(fingerprint) << "\npiece " << progress.Piece << "\nbell "
      << (progress.Bell ? "on" : "off") << "\n";
  for (const KnitPlace& place : progress.Places)
    out << "place " << place.Part << ' ' << place.Row << ' ' << (place.Confirmed ? 1 : 0) << "\n";
  out << "end\n";
  return std::move(out).str();
}

OutcomeOf<SavedPlace> LoadKnitState(Files& files, const std::string& path,
                                    const KnitGarment& garment) {
  SavedPlace saved;
  const OutcomeOf<std::string> text = files.Read(path, kLimit);
  if (!text) {
    struct stat info {};
    // lstat looks at the path itself, so a link that leads nowhere still counts as present and
    // gives the failure, not a first start.
    if (lstat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR))
      return saved;  // a first start
    return Outcome::Failure(text.Message() + kLeftAlone);
  }
  std::string fingerprint;
  KnitProgress progress;
  if (!Parse(text.Value(), fingerprint, progress))
    return Outcome::Failure("The knit-along file " + Printable(path) +
                            " is damaged or not one Purlane wrote." + kLeftAlone);
  saved.Found = true;
  // Parse has checked the form alone, so the numbers must also fit this garment.
  if (fingerprint == Hex(garment.Fingerprint) && Fits(garment, progress)) {
    saved.Matches = true;
    saved.Progress = std::move(progress);
    return saved;
  }
  // Pieces the file names may not be in the garment now: told by number only.
  const KnitPlace* place =
      progress.Piece >= 0 && static_cast<std::size_t>(progress.Piece) < progress.Places.size()
          ? &progress.Places[static_cast<std::size_t>(progress.Piece)]
          : nullptr;
  // Pieces are stored from 0 and told from 1, so a stored 0 reads as piece 1.
  saved.Where = place != nullptr ? "piece " + std::to_string(progress.Piece + 1) + " at " +
                                       KnitRowCount(place->Row)
                                 : "an unknown place";
  return saved;
}

Outcome SaveKnitState(Files& files, const std::string& path, const KnitGarment& garment,
                      const KnitProgress& progress) {
  if (const Outcome made = MakeFolders(FolderOf(path)); !made) return made;
  const std::string text = FormatKnitState(garment.Fingerprint, progress);
  return files.Write(path, [&text](std::ostream& out) { out << text; });
}

}  // namespace purlane
