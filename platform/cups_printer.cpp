#include "platform/cups_printer.h"

#include <cups/cups.h>

#include <memory>
#include <string_view>

#include "platform/cp866.h"

namespace dietix::platform {

namespace {

struct DestDeleter {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;

DestPtr FindDestination(const std::string& name) {
  return DestPtr(
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(), nullptr));
}

std::string_view Option(const cups_dest_t& dest, const char* option) {
  const char* value = cupsGetOption(option, dest.num_options, dest.options);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

// The reason of the last CUPS failure after a fixed Russian lead, for the message box.
FileStatus Failure(std::string_view lead) {
  const char* detail = cupsLastErrorString();
  std::string reason = ToCp866(lead);
  if (detail != nullptr && *detail != '\0')
    reason += ": " + ToCp866(detail);
  return FileStatus::Failed(reason);
}

}  // namespace

CupsPrinter::CupsPrinter(std::string destination) : destination_(std::move(destination)) {}

bool CupsPrinter::Ready() {
  const DestPtr dest = FindDestination(destination_);
  if (!dest)
    return false;
  // A destination that does not report the attributes is taken at its word: it exists.
  const std::string_view accepting = Option(*dest, "printer-is-accepting-jobs");
  const std::string_view state = Option(*dest, "printer-state");
  const bool accepts = accepting.empty() || accepting == "true" || accepting == "1";
  const bool stopped = state == "5";  // IPP printer-state: 3 idle, 4 processing, 5 stopped
  return accepts && !stopped;
}

FileStatus CupsPrinter::Print(const std::string& cp866Text) {
  const DestPtr dest = FindDestination(destination_);
  if (!dest)
    return FileStatus::Failed("Принтер не найден"_cp);
  const std::string text = FromCp866(cp866Text);

  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, dest->name, "Dietix", 0, nullptr);
  if (job == 0)
    return Failure("Принтер не принял задание");
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, dest->name, job, "report", CUPS_FORMAT_TEXT, 1) !=
      HTTP_STATUS_CONTINUE) {
    cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, job, 0);
    return Failure("Ошибка печати");
  }
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, text.data(), text.size()) != HTTP_STATUS_CONTINUE) {
    cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name);
    cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, job, 0);
    return Failure("Ошибка печати");
  }
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name) > IPP_STATUS_OK_EVENTS_COMPLETE)
    return Failure("Ошибка печати");
  return FileStatus::Ok();
}

}  // namespace dietix::platform
