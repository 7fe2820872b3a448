/*
 * Keeps the button hidden and dead until two downloads have both arrived and passed their checks.
 * start() switches the button off and launches download(), which fetches the icon and then the
 * identifier, checks the text, decodes the picture and only then turns everything on. Each failure
 * leaves the coroutine early with a warning, so ready_ stays false and OpenUrl() ignores taps.
 */
#include "menus/UrlButton.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/net/AppStore.h"
#include "platform/net/OpenUrl.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/Png.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureSprite.h"

namespace um {

namespace {
// Cuts the blanks and line ends around a text file's content, so "com.a.b\r\n" gives "com.a.b".
// Text made only of blanks gives an empty string.
std::string trimmed(std::string s) {
  const char* space = " \t\r\n";
  size_t b = s.find_first_not_of(space);
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(space) - b + 1);
}
// The size a PNG declares in its header, read before decoding, so a small file that claims a huge
// picture is refused without allocating it.
bool declaresAtMost(const std::vector<uint8_t>& png, int side) {
  // A PNG starts with an 8-byte signature and a 4-byte chunk length, so the type IHDR sits at byte
  // 12, the width at 16 and the height at 20, both big-endian. The bytes 00 00 04 00 give 1024.
  if (png.size() < 24 || std::string(png.begin() + 12, png.begin() + 16) != "IHDR") return false;
  auto be = [&png](size_t at) {
    return (uint32_t{png[at]} << 24) | (uint32_t{png[at + 1]} << 16) | (uint32_t{png[at + 2]} << 8) | png[at + 3];
  };
  uint32_t w = be(16), h = be(20);
  return w > 0 && h > 0 && w <= static_cast<uint32_t>(side) && h <= static_cast<uint32_t>(side);
}

}  // namespace

void UrlButton::start() {
  if (!_img) _img = getComponent<ui::Image>();
  if (!_btn) _btn = getComponent<ui::Button>();
  if (_btn) _btn->setInteractable(false);
  if (_img) _img->setEnabled(false);
  startSequence(download());
}

Task UrlButton::download() {
  downloading_ = true;
  WebRequestOptions o;
  o.timeoutSeconds = timeoutSeconds;
  o.connectTimeoutSeconds = timeoutSeconds;
  o.maxBytes = kMaxIconBytes;
  auto icon = WebRequest::get(url, o);
  auto iconDone = [icon] { return icon->isDone(); };
  co_await WaitUntil{iconDone};
  // The same options serve both requests in turn; only the size limit changes.
  o.maxBytes = kMaxTextBytes;
  auto target = WebRequest::get(url2, o);
  auto targetDone = [target] { return target->isDone(); };
  co_await WaitUntil{targetDone};
  downloading_ = false;

  const WebResponse& ri = icon->response();
  const WebResponse& rt = target->response();
  if (!ri.ok() || !rt.ok()) {
    Log::warning("UrlButton: download failed (", !ri.ok() ? ri.error : rt.error, "); the button stays hidden");
    co_return;
  }
  std::string id = trimmed(rt.text());
  if (!isAppIdentifier(id)) {
    Log::warning("UrlButton: ", url2, " holds no application identifier; the button stays hidden");
    co_return;
  }
  // The declared size is tested first, so decodePng never runs on a refused header. The decoded
  // size is then checked again.
  auto picture = declaresAtMost(ri.body, kMaxIconSide) ? decodePng(ri.body) : Result<Image>(Failure{"bad header"});
  if (!picture.ok() || picture->empty() || picture->width > kMaxIconSide || picture->height > kMaxIconSide) {
    Log::warning("UrlButton: ", url, " is no picture of at most ", kMaxIconSide, " pixels a side; the button stays hidden");
    co_return;
  }
  s1 = id;
  if (_img) {
    _img->sprite = ui::pictureSprite(std::move(*picture), "promotion");
    _img->setEnabled(true);
  }
  if (_btn) _btn->setInteractable(true);
  // Set last, once the identifier and the picture are in place.
  ready_ = true;
}

void UrlButton::OpenUrl() {
  // s1 is a public field, so it is checked again before it goes into an address.
  if (!ready_ || !isAppIdentifier(s1)) return;
  std::string page = storePageUrl(s1);
  if (openAddress)
    openAddress(page);
  else
    openUrl(page);
}

}  // namespace um
