#include "app/knit_controller.h"

#include <vector>

#include "app/knit_state.h"
#include "writer/document_text.h"

namespace purlane {

KnitKey KeyOf(const Keystroke& key) {
  if (key.Extended) {
    switch (key.Char) {
      case Key::PgDn: return KnitKey::NextAction;
      case Key::PgUp: return KnitKey::PreviousAction;
      case Key::F1: return KnitKey::Help;
      case Key::F10: return KnitKey::Leave;
      default: return KnitKey::Other;
    }
  }
  if (key.Char >= '0' && key.Char <= '9') return KnitKey::Digit;
  switch (key.Char) {
    case ' ': return KnitKey::Row;
    case Key::Enter: return KnitKey::Enter;
    case Key::Backspace:
    case 127: return KnitKey::Back;
    case Key::Tab: return KnitKey::NextPiece;
    case 'b':
    case 'B': return KnitKey::Bell;
    case Key::Esc: return KnitKey::Leave;
    default: return KnitKey::Other;
  }
}

const std::array<const char*, 13> kKnitHelpLines = {
    "Space or Enter   one row knitted. On a row where something is done, the",
    "                 first Space says its steps are done, the next knits it:",
    "                 holding Space down never passes a step.",
    "Backspace        one row back (its steps counted as done).",
    "digits, Enter    my row counter says this: that row, in this part or after.",
    "PgDn, PgUp       to the next or the previous row where something is done.",
    "Tab              the next piece; each piece keeps its own place.",
    "B                the bell on rows where something is done, on or off.",
    "F1               these keys.        Esc   leave (your place is kept).",
    "",
    "Your place is saved in the state folder",
    "($XDG_STATE_HOME/purlane, else ~/.local/state/purlane);",
    "purlane knit --reset starts the garment again.",
};

KnitStep KnitAlong::Take(KnitKey key, unsigned char character) {
  KnitStep step;
  const KnitPlace before = Place();
  const int piece = s_.Progress.Piece;
  const int part = before.Part;
  const bool wasDone = Finished();
  switch (key) {
    case KnitKey::Digit:
      if (typed_.size() < 4) {
        typed_ += static_cast<char>(character);
      } else {
        step.Beeps = true;
      }
      break;
    case KnitKey::Enter:
      if (!typed_.empty()) {
        Jump(step);
        break;
      }
      [[fallthrough]];
    case KnitKey::Row:
      typed_.clear();
      Say(StepOn(Piece(), Here()), step);
      break;
    case KnitKey::Back:
      if (!typed_.empty()) {
        typed_.pop_back();
        break;
      }
      Say(StepBack(Piece(), Here()), step);
      break;
    case KnitKey::NextAction:
      typed_.clear();
      Say(purlane::NextAction(Piece(), Here()), step);
      break;
    case KnitKey::PreviousAction:
      typed_.clear();
      Say(purlane::PreviousAction(Piece(), Here()), step);
      break;
    case KnitKey::NextPiece:
      typed_.clear();
      ToPiece((s_.Progress.Piece + 1) % Pieces(), step);
      break;
    case KnitKey::Bell:
      s_.Progress.Bell = !s_.Progress.Bell;
      step.Message = s_.Progress.Bell ? "The bell is on." : "The bell is off.";
      break;
    case KnitKey::Leave:
      if (!typed_.empty()) {
        typed_.clear();
        break;
      }
      step.Leaves = true;
      return step;
    case KnitKey::Help:
    case KnitKey::Other: step.Beeps = true; break;
  }
  step.Moved = piece != s_.Progress.Piece || !(before == Place());
  step.NewPiece = piece != s_.Progress.Piece;
  step.NewPart = step.NewPiece || part != Place().Part;
  step.Rings = step.Moved && Asking() && s_.Progress.Bell;
  step.Finished = !wasDone && Finished();
  if (step.Finished) step.Message = "The garment is finished: every piece is knitted.";
  return step;
}

Outcome KnitAlong::Save(Files& files) {
  Outcome saved = SaveKnitState(files, s_.Path, s_.Garment, s_.Progress);
  saveTrouble_ = saved ? std::string() : saved.Message() + " Note your place: " + Where();
  return saved;
}

std::string KnitAlong::Where() const {
  return Piece().Name + ", " + KnitRowCount(Place().Row) + ".";
}

std::string KnitAlong::AfterThisRow() const {
  if (!PartEnds(Piece(), Place())) return "Space knits " + KnitRowCount(Place().Row);
  const std::size_t next = static_cast<std::size_t>(Place().Part) + 1;
  if (next < Piece().Parts.size())
    return "nothing is knitted on " + KnitRowCount(Place().Row) +
           "; Space goes on to the next part, at " + KnitRowCount(Piece().Parts[next].FirstRow);
  const int other = NextPieceToDo(s_.Garment, s_.Progress, s_.Progress.Piece);
  if (other < 0) return "the " + Piece().Name + " is done, and so is the garment";
  return "the " + Piece().Name + " is done; Space goes on to the " +
         s_.Garment.Pieces[static_cast<std::size_t>(other)].Name;
}

std::string KnitAlong::Heading() const {
  return Capitalised(Piece().Name) + ": " + Part().Name + ", from " +
         KnitRowCount(Part().FirstRow) + ", " + CarriageText(Part().Start.On(Part().FirstRow));
}

void KnitAlong::Jump(KnitStep& step) {
  const int row = std::stoi(typed_);
  typed_.clear();
  std::vector<PassedRow> passed;
  const int part = Place().Part;
  if (JumpTo(Piece(), Here(), row, passed) == KnitMove::NotInPart) {
    step.Beeps = true;
    step.Message = KnitRowCount(row) +
                   " is not in this part or one after it: this part runs from " +
                   KnitRowCount(Part().FirstRow) + " to " + KnitRowCount(Part().LastRow) + ".";
    return;
  }
  step.Message =
      "At " + KnitRowCount(row) + (part == Place().Part ? std::string() : ": " + Part().Name) + ".";
  if (passed.empty()) return;
  step.Message += " Check that these rows were done: ";
  for (std::size_t i = 0; i < passed.size(); ++i) {
    const PassedRow& p = passed[i];
    step.Message += (i == 0 ? "" : ", ") + KnitRowCount(p.Row);
    // Each part's name once, after its last row.
    if (p.Part != Place().Part && (i + 1 == passed.size() || passed[i + 1].Part != p.Part))
      step.Message += " (" + Piece().Parts[static_cast<std::size_t>(p.Part)].Name + ")";
  }
  step.Message += ".";
}

void KnitAlong::ToPiece(int piece, KnitStep& step) {
  s_.Progress.Piece = piece;
  step.Message += (step.Message.empty() ? "" : " ") + ("Now the " + Piece().Name + ".");
}

void KnitAlong::Say(KnitMove move, KnitStep& step) {
  switch (move) {
    case KnitMove::PieceDone: {
      const int next = NextPieceToDo(s_.Garment, s_.Progress, s_.Progress.Piece);
      if (next < 0) {
        step.Message = "The garment is finished: every piece is knitted.";
        return;
      }
      step.Message = "The " + Piece().Name + " is done.";
      ToPiece(next, step);
      return;
    }
    case KnitMove::AtStart:
      step.Beeps = true;
      step.Message = "This is the start of the " + Piece().Name + ".";
      return;
    case KnitMove::ConfirmFirst:
      step.Beeps = true;
      step.Message = "First do this row's steps: Space when they are done.";
      return;
    case KnitMove::NoFurther:
      step.Beeps = true;
      step.Message = "Nothing more happens on the " + Piece().Name + ".";
      return;
    case KnitMove::NextPart: step.Message = "Now: " + Part().Name + "."; return;
    default: return;
  }
}

}  // namespace purlane
