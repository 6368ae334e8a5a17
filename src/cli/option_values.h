#pragma once
// The readers of the options' values, each a plain function of the value that
// writes what it reads into its slot or says what the option takes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "garment/records.h"
#include "garment/text.h"
#include "garment/units.h"
#include "pattern/piece.h"
#include "pictures/full_scale.h"
#include "platform/outcome.h"
#include "vit/vit_file.h"

namespace purlane {

// A text as the page's field would keep it: only the characters it accepts,
// cut to its capacity, no trailing blanks.
Outcome TakeText(std::string_view option, std::string_view value, std::size_t capacity,
                 bool (*allowed)(char), std::string_view allowedWords, std::string& slot);

// As the page takes it, but what the page would read as 0 is refused, and so
// are the blanks the page pads with; or per a length, "30/10cm", unrounded.
Outcome TakeGauge(std::string_view option, std::string_view value, Real& slot);

// A bed of 1 to 9999 needles, in digits.
Outcome TakeNeedles(std::string_view value, int& slot);

// The ease of the arm's circumferences in a .vit file, either or both:
// "arm_upper_circ=5cm,arm_wrist_circ=1.5in"; a plain number is inches.
Outcome TakeVitEase(std::string_view value, VitEase& slot);

// "M40", "m 40", "W8", "W 8", "c12": the group letter and the size window's
// two-character item text.
Outcome TakeSize(std::string_view value, std::string& slot);

bool IsPrintable(char c);
bool IsDateCharacter(char c);
bool IsNumberCharacter(char c);

// One word of a choice and what it stands for.
template <typename Code>
struct Choice {
  std::string_view Word;
  Code Value;
};

inline constexpr Choice<BodyStyle> kBodyChoices[] = {{"set-in", BodyStyle::SetInSleeves},
                                                     {"dropped", BodyStyle::DroppedShoulder},
                                                     {"raglan", BodyStyle::Raglan}};
inline constexpr Choice<NeckStyle> kNeckChoices[] = {{"crew", NeckStyle::CrewNeck},
                                                     {"u", NeckStyle::UNeck},
                                                     {"v", NeckStyle::VNeck},
                                                     {"placket", NeckStyle::PlacketNeck}};
inline constexpr Choice<LengthUnit> kUnitChoices[] = {{"in", LengthUnit::Inch},
                                                      {"cm", LengthUnit::Centimetre}};
// In the order of the knit-along's pieces.
inline constexpr Choice<Piece> kPieceChoices[] = {
    {"back", Piece::Back}, {"front", Piece::Front}, {"sleeve", Piece::Sleeve}};
inline constexpr Choice<int> kScaleChoices[] = {{"1:1", 1}, {"1:2", 2}};
inline constexpr Choice<Paper> kPaperChoices[] = {{"a4", Paper::A4}, {"letter", Paper::Letter}};

enum class PictureFormat : std::uint8_t { Png, Svg, Pdf };
inline constexpr Choice<PictureFormat> kPictureFormats[] = {
    {"png", PictureFormat::Png}, {"svg", PictureFormat::Svg}, {"pdf", PictureFormat::Pdf}};

// "a, b or c".
std::string InWords(const std::vector<std::string>& words);

template <typename Code, std::size_t N>
std::vector<std::string_view> WordsOf(const Choice<Code> (&choices)[N]) {
  std::vector<std::string_view> words;
  for (const Choice<Code>& choice : choices) words.push_back(choice.Word);
  return words;
}

template <typename Code, std::size_t N>
std::string ChoiceWords(const Choice<Code> (&choices)[N]) {
  std::vector<std::string> words;
  for (const Choice<Code>& choice : choices) words.emplace_back(choice.Word);
  return InWords(words);
}

// The choice the value names, in any case.
template <typename Code, std::size_t N>
std::optional<Code> ChoiceOf(std::string_view value, const Choice<Code> (&choices)[N]) {
  const std::string lower = Lower(value);
  for (const Choice<Code>& choice : choices)
    if (lower == choice.Word) return choice.Value;
  return std::nullopt;
}

template <typename Code, std::size_t N>
Outcome TakeChoice(std::string_view option, std::string_view value,
                   const Choice<Code> (&choices)[N], Code& slot) {
  const std::optional<Code> chosen = ChoiceOf(value, choices);
  if (!chosen) return Outcome::Failure(std::string(option) + " takes " + ChoiceWords(choices));
  slot = *chosen;
  return Outcome::Success();
}

}  // namespace purlane
