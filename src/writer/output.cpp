#include "writer/output.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace purlane {

std::string PageHeader(std::string_view garmentName, int page) {
  std::string header(8, ' ');
  header += garmentName;
  // The name is padded to 61 characters, so "page" follows 8 + 61 = 69 of them; a longer name is
  // not cut but pushes it to the right.
  if (garmentName.size() < 61) header.append(61 - garmentName.size(), ' ');
  header += "page ";
  header += std::to_string(page);
  return header;
}

namespace {

// Lays out what is written to it as the document's pages on `out`, a line at
// a time as it comes: the document is never held whole nor read back.
class PagedOutput : public std::streambuf {
 public:
  PagedOutput(std::ostream& out, std::string_view garmentName)
      : out_(*out.rdbuf()), stream_(out), garmentName_(garmentName) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    line_.reserve(kPageLineWidth);
  }
  PagedOutput(const PagedOutput&) = delete;
  PagedOutput& operator=(const PagedOutput&) = delete;

  // The last line, when the document does not end with a line break, and
  // the last page's end.
  void Finish() {
    Take();
    if (pending_) EndLine();
    if (lines_ > 0) Put("\f\n");
  }

 protected:
  int_type overflow(int_type c) override {
    Take();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override {
    Take();
    return 0;
  }

 private:
  // Nothing more once the destination has failed: a stalled one would be
  // waited on again for every piece.
  void Put(std::string_view text) {
    if (!stream_) return;
    if (out_.sputn(text.data(), static_cast<std::streamsize>(text.size())) !=
        static_cast<std::streamsize>(text.size()))
      stream_.setstate(std::ios::badbit);
  }

  // What has been written since, line by line.
  void Take() {
    const char* at = pbase();
    const char* const end = pptr();
    while (at < end) {
      const char* const stop = static_cast<const char*>(std::memchr(at, '\n', end - at));
      const char* const lineEnd = stop != nullptr ? stop : end;
      const std::size_t room = kPageLineWidth - line_.size();
      line_.append(at, std::min(room, static_cast<std::size_t>(lineEnd - at)));
      pending_ = true;
      if (stop == nullptr) break;
      EndLine();
      at = stop + 1;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }

  void EndLine() {
    if (lines_ == 0) {
      Put("\n\n");
      Put(PageHeader(garmentName_, ++page_));
      Put("\n\n\n");
    }
    Put("        ");
    Put(line_);
    Put("\n");
    line_.clear();
    pending_ = false;
    if (++lines_ == kPageBodyLines) {
      Put("\f\n");
      lines_ = 0;
    }
  }

  std::streambuf& out_;
  std::ostream& stream_;
  std::string_view garmentName_;
  std::array<char, 4096> buffer_;
  std::string line_;
  bool pending_ = false;  // a line begun and not yet ended
  int lines_ = 0;         // on the page open, if any
  int page_ = 0;
};

// Writes the document straight into its pages on `out`.
void WritePaged(const DocumentSource& writeDocument, std::ostream& out,
                std::string_view garmentName) {
  PagedOutput pages(out, garmentName);
  std::ostream document(&pages);
  writeDocument(document);
  pages.Finish();
}

}  // namespace

void PaginateDocument(std::istream& in, std::ostream& out, std::string_view garmentName) {
  WritePaged([&in](std::ostream& document) { document << in.rdbuf(); }, out, garmentName);
}

Outcome DeliverDocument(const DocumentSource& writeDocument, std::string_view garmentName,
                        const Delivery& delivery, const Platform& platform) {
  // The document is laid out in pages as it is written, into the destination
  // alone: no folder needs to be writable but the destination's.
  const StreamWriter pages = [&writeDocument, garmentName](std::ostream& out) {
    WritePaged(writeDocument, out, garmentName);
  };
  switch (delivery.Kind) {
    case DeliveryKind::File: return platform.Disk.Write(delivery.Path, pages);
    case DeliveryKind::Printer:
      return platform.Printer.Print(garmentName.empty() ? "Purlane" : std::string(garmentName),
                                    pages);
    case DeliveryKind::Descriptor: return WriteToDescriptor(delivery.Fd, delivery.ShownName, pages);
  }
  return Outcome::Failure("Unknown destination.");
}

}  // namespace purlane
