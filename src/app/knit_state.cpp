#include "app/knit_state.h"

#include <charconv>
#include <set>

#include "writer/document_text.h"

namespace purlane {
namespace {

constexpr std::string_view kHeader = "purlane knit-along 2";
constexpr std::string_view kFirstVersion = "purlane knit-along 1\n";
constexpr std::size_t kLimit = 64 * 1024;
constexpr std::size_t kLongestName = 80;

// Fills from the last digit back, four bits a step, and always gives 16 digits: 255 becomes
// 00000000000000ff. Parse insists on that width, and fingerprints are compared as text.
std::string Hex(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4)
    text[static_cast<std::size_t>(i)] = kDigits[value & 15];
  return text;
}

bool ReadHex(std::string_view word, std::uint64_t& value) {
  if (word.size() != 16 || word.find_first_not_of("0123456789abcdef") != std::string_view::npos)
    return false;
  std::from_chars(word.data(), word.data() + word.size(), value, 16);
  return true;
}

// A count as the file writes it: digits, no leading zero, at most six.
bool Whole(std::string_view word, int& value) {
  if (word.empty() || word.size() > 6 || (word.size() > 1 && word[0] == '0') ||
      word.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  std::from_chars(word.data(), word.data() + word.size(), value);
  return true;
}

// A piece's name: printable, no blank at either end.
bool Name(std::string_view text) {
  if (text.empty() || text.size() > kLongestName || text.front() == ' ' || text.back() == ' ')
    return false;
  for (const char c : text)
    if (c < ' ' || c > '~') return false;
  return true;
}

// "word rest": the rest after the word and one blank.
bool After(std::string_view line, std::string_view word, std::string_view& rest) {
  if (line.size() <= word.size() || !line.starts_with(word) || line[word.size()] != ' ')
    return false;
  rest = line.substr(word.size() + 1);
  return true;
}

// The next blank-separated word of `rest`, taken off it.
std::string_view Word(std::string_view& rest) {
  const std::size_t blank = rest.find(' ');
  const std::string_view word = rest.substr(0, blank);
  rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  return word;
}

bool Place(std::string_view line, KnitStateFile::PiecePlace& place) {
  std::string_view rest;
  if (!After(line, "place", rest)) return false;
  int confirmed = 0;
  if (!Whole(Word(rest), place.Place.Part) || !Whole(Word(rest), place.Place.Row) ||
      !Whole(Word(rest), confirmed) || confirmed > 1 || !Name(rest))
    return false;
  place.Place.Confirmed = confirmed == 1;
  place.Name = std::string(rest);
  return true;
}

SavedPlace Damaged(const std::string& path, SavedPlace& saved) {
  saved.Damaged =
      "The knit-along file " + Printable(path) + " is damaged or not one Purlane wrote.";
  return saved;
}

}  // namespace

OutcomeOf<std::string> KnitStateFolder(const char* stateHome, const char* home) {
  const auto absolute = [](const char* path) { return path != nullptr && path[0] == '/'; };
  if (absolute(stateHome)) return std::string(stateHome) + "/purlane";
  if (absolute(home)) return std::string(home) + "/.local/state/purlane";
  return Outcome::Failure(
      "Cannot keep your place: neither XDG_STATE_HOME nor HOME names a folder.");
}

std::string KnitStatePath(const std::string& folder, const GarmentInfo& garment) {
  std::string readable;
  for (const char c : garment.GarmentName.view()) {
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9')) {
      readable += lower;
    } else if (!readable.empty() && readable.back() != '-') {
      readable += '-';
    }
    if (readable.size() >= 24) break;
  }
  while (!readable.empty() && readable.back() == '-') readable.pop_back();
  if (readable.empty()) readable = "garment";
  Fnv1a identity;
  identity.Add(std::string(garment.GarmentName.view()) + '\n' +
               std::string(garment.SizeCode.view()) + '\n' +
               std::to_string(static_cast<int>(garment.BodyStyle)) + '\n' +
               std::to_string(static_cast<int>(garment.NeckStyle)));
  return folder + "/" + readable + "-" + Hex(identity.Value()) + ".knit";
}

std::string FormatKnitState(const KnitStateFile& state) {
  std::string text = std::string(kHeader) + "\ngarment " + Hex(state.Fingerprint) + "\npiece " +
                     state.Piece + "\nbell " + (state.Bell ? "on" : "off") + "\n";
  for (const KnitStateFile::PiecePlace& p : state.Places)
    text += "place " + std::to_string(p.Place.Part) + ' ' + std::to_string(p.Place.Row) + ' ' +
            (p.Place.Confirmed ? '1' : '0') + ' ' + p.Name + "\n";
  return text + "end\n";
}

// The lines the program writes, read back exactly: anything else is damage.
std::optional<KnitStateFile> ParseKnitState(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // cut short
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  if (lines.size() < 5 || lines.front() != kHeader || lines.back() != "end") return std::nullopt;
  KnitStateFile state;
  std::string_view rest;
  if (!After(lines[1], "garment", rest) || !ReadHex(rest, state.Fingerprint)) return std::nullopt;
  if (!After(lines[2], "piece", rest) || !Name(rest)) return std::nullopt;
  state.Piece = std::string(rest);
  if (lines[3] != "bell on" && lines[3] != "bell off") return std::nullopt;
  state.Bell = lines[3] == "bell on";
  std::set<std::string> names;
  for (std::size_t i = 4; i + 1 < lines.size(); ++i) {
    KnitStateFile::PiecePlace place;
    if (!Place(lines[i], place) || !names.insert(place.Name).second) return std::nullopt;
    state.Places.push_back(std::move(place));
  }
  if (names.count(state.Piece) == 0) return std::nullopt;
  return state;
}

KnitStateFile StateOf(const KnitGarment& garment, const KnitProgress& progress) {
  KnitStateFile state;
  state.Fingerprint = garment.Fingerprint;
  state.Piece = garment.Pieces[static_cast<std::size_t>(progress.Piece)].Name;
  state.Bell = progress.Bell;
  for (std::size_t i = 0; i < garment.Pieces.size(); ++i)
    state.Places.push_back({garment.Pieces[i].Name, progress.Places[i]});
  return state;
}

std::optional<KnitProgress> ProgressOf(const KnitGarment& garment, const KnitStateFile& state) {
  if (state.Places.size() != garment.Pieces.size()) return std::nullopt;
  KnitProgress progress;
  progress.Bell = state.Bell;
  progress.Piece = -1;
  for (std::size_t i = 0; i < garment.Pieces.size(); ++i) {
    const std::string& name = garment.Pieces[i].Name;
    const KnitStateFile::PiecePlace* found = nullptr;
    for (const KnitStateFile::PiecePlace& p : state.Places)
      if (p.Name == name) found = &p;
    if (found == nullptr) return std::nullopt;
    progress.Places.push_back(found->Place);
    if (name == state.Piece) progress.Piece = static_cast<int>(i);
  }
  if (!Fits(garment, progress)) return std::nullopt;
  return progress;
}

OutcomeOf<SavedPlace> LoadKnitState(Files& files, const std::string& path,
                                    const KnitGarment& garment) {
  SavedPlace saved;
  const OutcomeOf<PathKind> kind = files.KindOf(path);
  if (!kind) return kind.Status();
  if (kind.Value() == PathKind::Missing) return saved;  // a first start
  if (kind.Value() != PathKind::File)
    return Outcome::Failure("The knit-along file " + Printable(path) +
                            " is not a regular file; it is left as it is.");
  const FileRead text = files.Read(path, kLimit);
  if (text.IsMissing()) return saved;  // gone since it was looked at
  if (!text) return Outcome::Failure(text.Message() + " It is left as it is.");
  saved.Found = true;
  const std::optional<KnitStateFile> state = ParseKnitState(text.Value());
  // The first version's places were kept by a piece's position and its
  // plan's words: never this plan's, but not damage either.
  if (!state && text.Value().starts_with(kFirstVersion)) {
    saved.Where = "by an earlier Purlane";
    return saved;
  }
  if (!state) return Damaged(path, saved);
  if (state->Fingerprint == garment.Fingerprint) {
    // The same plan: a place it does not have is damage, not a change.
    std::optional<KnitProgress> progress = ProgressOf(garment, *state);
    if (!progress) return Damaged(path, saved);
    saved.Matches = true;
    saved.Progress = std::move(*progress);
    return saved;
  }
  saved.Where = "the " + state->Piece;
  for (const KnitStateFile::PiecePlace& p : state->Places)
    if (p.Name == state->Piece) saved.Where += " at " + KnitRowCount(p.Place.Row);
  return saved;
}

Outcome SaveKnitState(Files& files, const std::string& path, const KnitGarment& garment,
                      const KnitProgress& progress) {
  if (const Outcome made = files.MakeFolder(path.substr(0, path.rfind('/')), 0700); !made)
    return made;
  // Never through a link, into a FIFO or over a folder someone put there.
  const OutcomeOf<PathKind> kind = files.KindOf(path);
  if (!kind) return kind.Status();
  if (kind.Value() != PathKind::Missing && kind.Value() != PathKind::File)
    return Outcome::Failure("Cannot write " + Printable(path) +
                            ": it is not a regular file, and it is left as it is.");
  const std::string text = FormatKnitState(StateOf(garment, progress));
  return files.Write(path, [&text](std::ostream& out) { out << text; });
}

OutcomeOf<std::unique_ptr<FileLock>> LockKnitState(Files& files, const std::string& path) {
  if (const Outcome made = files.MakeFolder(path.substr(0, path.rfind('/')), 0700); !made)
    return made;
  OutcomeOf<LockTry> lock = files.Lock(path + ".lock");
  if (!lock) return lock.Status();
  if (lock.Value().Held) return std::move(lock.Value().Held);
  const long holder = lock.Value().Holder;
  return Outcome::Failure(
      "This garment is being knitted along in another window" +
      (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) +
      ": leave it there first, so that neither loses its place.");
}

}  // namespace purlane
