/*
 * Runs an installed Chromium for the browser tests and passes them its answers as plain text. A
 * browser that is missing or will not start does not throw: the constructor leaves the reason in
 * why_. With none installed browser_ stays null, and eval() and call() use it unchecked, so a test
 * must look at ok() first.
 */
#include "chromium.h"

namespace serve_test {

Chromium::Chromium(int width, int height, std::vector<std::string> flags) : width_(width), height_(height) {
    const std::string path = devtools::FindChromium();
    if (path.empty()) {
        why_ = "chromium is not installed (Debian package chromium)";
        return;
    }
    browser_ = std::make_unique<devtools::Chromium>(path, flags);
    if (!browser_->ok()) why_ = "chromium cannot run here: " + browser_->error();
}

std::optional<std::string> Chromium::eval(const std::string& expression) {
    // As typed, statements too (a row of taps and then a value): the
    // protocol hands back the last one's value.
    const auto answer = browser_->command("Runtime.evaluate", "{\"expression\":" + devtools::JsonString(expression) +
                                                                 ",\"returnByValue\":true,\"awaitPromise\":true}");
    // A script that throws gives no value, just like a failed command; exceptionDetails reads as
    // Null when the script ran through.
    if (!answer || (*answer)["exceptionDetails"].kind != devtools::Json::Kind::Null) return std::nullopt;
    const devtools::Json& value = (*answer)["result"]["value"];
    // A string comes back without quotes and anything else as JSON text. Promises are awaited, so
    // the value is the settled one.
    return value.kind == devtools::Json::Kind::String ? value.string : devtools::JsonText(value);
}

std::optional<std::string> Chromium::call(const std::string& method, const std::string& params) {
    const auto result = browser_->command(method, params);
    if (!result) return std::nullopt;
    return devtools::JsonText(*result);
}

}  // namespace serve_test
