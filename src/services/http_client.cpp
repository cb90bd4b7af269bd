/*
 * Runs HTTP requests through libcurl's multi interface without waiting for the network. send
 * either refuses a request or adds a transfer to the list and starts it; advance, called at each
 * poll of the loop, moves all transfers on, posts the result of each finished one to the reply
 * queue and erases it. The transfers share one libcurl session, which must outlive them. The
 * destructor keeps advancing for a short while, so that requests already started can still go out.
 */
#include "services/http_client.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>

#include "services/curl_library.h"

namespace ossivar {
namespace {

/// Headers and body together: ten times any honest reply, and little enough to decode within a frame.
constexpr std::size_t mostBytesInAReply = 256 * 1024;
/// A fault that repeats every frame makes a request every frame.
constexpr std::size_t mostTransfers = 32;
/// The game has two clients, and must be gone within a second.
constexpr auto graceAtExit = 300ms;

}  // namespace

// Set up in the order of its fields: the library, its global state, the multi handle. Where a step
// fails, the next is not tried and multi stays null, which send checks.
struct HttpClient::Session {
  ~Session() {
    if (multi) curl.multi_cleanup(multi);
    if (started) curl.global_cleanup();
  }

  const CurlLibrary curl = {};
  const bool started = curl.isLoaded() && curl.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  CURLM* const multi = started ? curl.multi_init() : nullptr;
};

struct HttpClient::Transfer {
  explicit Transfer(const Session& session) : curl(session.curl), multi(session.multi) {}
  // libcurl keeps a pointer to the header list without copying it, so the list is freed last,
  // after the easy handle.
  ~Transfer() {
    curl.multi_remove_handle(multi, easy);
    curl.easy_cleanup(easy);
    curl.slist_free_all(headers);
  }

  bool start(const Request& request, std::chrono::milliseconds timeout) {
    if (!easy) return false;
    for (const std::string& header : request.headers) headers = curl.slist_append(headers, header.c_str());
    set(CURLOPT_URL, request.address.c_str());
    set(CURLOPT_PATH_AS_IS, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
    set(CURLOPT_HTTPHEADER, headers);
    // Copied, as the request may be gone before the transfer ends.
    if (!request.body.empty()) set(CURLOPT_COPYPOSTFIELDS, request.body.c_str());

    set(CURLOPT_HEADERFUNCTION, takeHeader);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_WRITEFUNCTION, takeBody);
    set(CURLOPT_WRITEDATA, this);

    set(CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    set(CURLOPT_QUICK_EXIT, 1L);  // or giving up would wait for a name lookup that hangs
    preferCertificateFolder();
    return curl.multi_add_handle(multi, easy) == CURLM_OK;
  }

  /// Reading the bundle of all authorities takes several frames; from the folder only the one in question is read.
  void preferCertificateFolder() const {
    const char* folder = nullptr;
    curl.easy_getinfo(easy, CURLINFO_CAPATH, &folder);
    if (std::error_code ignored; folder && std::filesystem::is_directory(folder, ignored)) set(CURLOPT_CAINFO, nullptr);
  }

  Response finish(CURLcode result) {
    long status = 0;
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // Checked first: cutting off a long reply makes libcurl report a write error, which would hide
    // the real reason.
    if (received > mostBytesInAReply) return {.error = "the reply is too long"};
    if (result != CURLE_OK) return {.error = curl.easy_strerror(result)};
    if (status / 100 != 2) return {.error = fmt::format("the server answered with status {}", status)};
    return {.body = std::move(body)};
  }

  template <class Value>
  void set(CURLoption option, Value value) const {
    curl.easy_setopt(easy, option, value);
  }

  /// Taking fewer bytes than were offered ends the transfer.
  static std::size_t takeHeader(char*, std::size_t, std::size_t size, void* transfer) {
    std::size_t& received = static_cast<Transfer*>(transfer)->received;
    received += size;
    return received > mostBytesInAReply ? 0 : size;
  }
  static std::size_t takeBody(char* bytes, std::size_t one, std::size_t size, void* transfer) {
    // Appended before it is counted, so the body can pass the limit by one piece; finish then
    // discards it.
    static_cast<Transfer*>(transfer)->body.append(bytes, size);
    return takeHeader(bytes, one, size, transfer);
  }

  const CurlLibrary& curl;
  CURLM* const multi;
  CURL* const easy = curl.easy_init();
  curl_slist* headers = nullptr;
  std::size_t received = 0;
  std::string body;
  OnResponse onResponse;
};

std::string HttpClient::escaped(std::string_view text) {
  std::string safe;
  for (const unsigned char c : text) {
    // Dots are escaped too, or ".." would climb the path.
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    // "a.b/c" gives "a%2Eb%2Fc". Other text is escaped byte by byte, so "é" in UTF-8 becomes
    // "%C3%A9".
    safe += plain ? std::string(1, c) : fmt::format("%{:02X}", c);
  }
  return safe;
}

std::string HttpClient::join(std::string_view server, std::string_view path) {
  return fmt::format("{}{}{}", server, server.ends_with('/') ? "" : "/", path);
}

HttpClient::HttpClient(Loop& loop, std::chrono::milliseconds timeout) : timeout(timeout), replies(loop), scope(loop) {
  scope.listen(loop.poll, [this](Duration) { advance(); });
}

HttpClient::~HttpClient() {
  // Two clients that go one after the other take about 600 ms in the worst case.
  const auto deadline = std::chrono::steady_clock::now() + graceAtExit;
  for (advance(); !transfers.empty() && std::chrono::steady_clock::now() < deadline; advance())
    session->curl.multi_poll(session->multi, nullptr, 0, 10, nullptr);
}

void HttpClient::send(const Request& request, OnResponse onResponse) {
  // Even a refusal goes through the queue, so the callback never runs inside send.
  const auto refuse = [&](const char* reason) { replies.post(std::move(onResponse), Response{.error = reason}); };
  if (transfers.size() >= mostTransfers) return refuse("too many requests are waiting");
  // A session that failed is kept, so the library is not loaded again for each request.
  if (!session) session = std::make_unique<Session>();
  if (!session->multi) return refuse("libcurl could not be loaded");

  // Put in the list before it starts, because start gives libcurl the transfer's address, which a
  // list never changes.
  Transfer& transfer = transfers.emplace_back(*session);
  if (transfer.start(request, timeout)) {
    transfer.onResponse = std::move(onResponse);
  } else {
    transfers.pop_back();
    refuse("the request could not be started");
  }
}

void HttpClient::advance() {
  if (transfers.empty()) return;
  int count = 0;
  session->curl.multi_perform(session->multi, &count);
  while (const CURLMsg* done = session->curl.multi_info_read(session->multi, &count)) {
    const auto transfer = std::ranges::find(transfers, done->easy_handle, &Transfer::easy);
    // The message belongs to libcurl and is gone once the handle is removed, so its result is read
    // before the erase.
    replies.post(std::move(transfer->onResponse), transfer->finish(done->data.result));
    transfers.erase(transfer);
  }
}

}  // namespace ossivar
