#include "tools/workbook/sheet.h"

#include "tools/workbook/workbook_error.h"
#include "tools/workbook/zip_read.h"

namespace tools::workbook {

namespace {

// Throws EWorkbookError for a part that cannot be read on the way.
TKind KindIn(const TZipReader& zip) {
  if (zip.Has("content.xml") &&
      (!zip.Has("mimetype") ||
       zip.Read("mimetype").starts_with("application/vnd.oasis.opendocument.spreadsheet"))) {
    return TKind::Ods;
  }
  if (zip.Has("[Content_Types].xml") || zip.Has("xl/workbook.xml")) return TKind::Xlsx;
  return TKind::None;
}

}  // namespace

TKind KindOf(std::string_view bytes) {
  if (!bytes.starts_with("PK\x03\x04")) return TKind::None;
  try {
    return KindIn(TZipReader(bytes));
  } catch (const EWorkbookError&) {
    return TKind::None;
  }
}

namespace {

// The workbook's kind, or EWorkbookError saying why it is none.
TKind KindOrRefusal(std::string_view bytes) {
  if (!bytes.starts_with("PK\x03\x04")) throw EWorkbookError("dit is geen werkmap");
  const TZipReader zip(bytes);  // says what is wrong with a damaged archive
  const TKind kind = KindIn(zip);
  if (kind == TKind::None) {
    throw EWorkbookError(
        "dit zip-archief is geen werkmap van Excel (.xlsx) of LibreOffice/OpenOffice (.ods)");
  }
  return kind;
}

}  // namespace

namespace {

// Each kind of workbook with its reader.
struct TReader {
  TKind kind;
  void (*read)(std::string_view bytes, std::string_view sheet, const TRowSink& sink);
  std::vector<std::string> (*names)(std::string_view bytes);
};
constexpr TReader kReaders[] = {
    {TKind::Xlsx, detail::ReadXlsx, detail::XlsxSheetNames},
    {TKind::Ods, detail::ReadOds, detail::OdsSheetNames},
};

const TReader& ReaderOf(std::string_view bytes) {
  const TKind kind = KindOrRefusal(bytes);
  for (const TReader& reader : kReaders) {
    if (reader.kind == kind) return reader;
  }
  throw EWorkbookError("dit is geen werkmap");
}

}  // namespace

void ReadSheet(std::string_view bytes, std::string_view sheet, const TRowSink& sink) {
  ReaderOf(bytes).read(bytes, sheet, sink);
}

std::vector<std::string> SheetNames(std::string_view bytes) { return ReaderOf(bytes).names(bytes); }

}  // namespace tools::workbook
