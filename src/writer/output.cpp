/*
 * Lays a document out in pages and sends them to a file, the printer or an open descriptor.
 * DeliverDocument collects the whole text in memory first, then gives the chosen destination a
 * callback that pages it straight into the output stream.
 */
#include "writer/output.h"

#include <sstream>
#include <utility>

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

void PaginateDocument(std::istream& in, std::ostream& out, std::string_view garmentName) {
  std::streambuf* document = in.rdbuf();
  using Traits = std::char_traits<char>;
  const auto eof = Traits::eof();
  std::string line;
  line.reserve(kPageLineWidth);
  // Looks ahead before a page is opened, so a text of exactly 58 lines does not end with an empty
  // second page.
  for (int page = 1; document->sgetc() != eof && out; ++page) {
    out << "\n\n" << PageHeader(garmentName, page) << "\n\n\n";
    for (int count = 0; count < kPageBodyLines && out && document->sgetc() != eof; ++count) {
      line.clear();
      for (auto c = document->sbumpc(); c != eof && c != '\n'; c = document->sbumpc()) {
        // The rest of a long line is still read, but dropped, so that it does not turn up as a
        // line of its own.
        if (line.size() < kPageLineWidth) line.push_back(Traits::to_char_type(c));
      }
      out << "        " << line << '\n';
    }
    out << "\f\n";
  }
}

namespace {

// Reads a text in place, without a copy.
class TextInput : public std::streambuf {
 public:
  explicit TextInput(std::string& text) {
    char* begin = text.data();
    setg(begin, begin, begin + text.size());
  }
};

}  // namespace

Outcome DeliverDocument(const DocumentSource& writeDocument, std::string_view garmentName,
                        const Delivery& delivery, const Platform& platform) {
  // The unpaged document stays in memory (a few hundred kilobytes at most), so
  // no folder needs to be writable but the destination's.
  std::ostringstream unpaged;
  writeDocument(unpaged);
  std::string document = std::move(unpaged).str();
  // Each call reads from the start of the text. The text is captured by reference, so the callback
  // must not outlive this function.
  const StreamWriter pages = [&document, garmentName](std::ostream& out) {
    TextInput buffer(document);
    std::istream in(&buffer);
    PaginateDocument(in, out, garmentName);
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
