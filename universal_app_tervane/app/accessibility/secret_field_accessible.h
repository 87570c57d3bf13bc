#pragma once

namespace tervane::app {

// Name of the property that a text input of the controls declares to be read by assistive tools
// through installSecretFieldAccessibility's interface.
inline constexpr const char *kSecretFieldMarker = "readsAsSecretField";

// Makes password inputs safe for assistive tools (once per process). The toolkit's own interface
// of a text input gives its whole text as the value, the password included, and an input marked
// with Accessible.passwordEdit loses its name. A text input that declares `kSecretFieldMarker` is
// exposed instead as an editable text named by its Accessible.name, a password field while it
// hides its text, whose value and text interface give what it shows (the mask characters, never
// the text, while it hides it; the typed text otherwise), so a screen reader reads back, moves
// by character or word and follows the caret in every field. The change events such an input
// sends (text set, typed or cleared) carry the mask too, on their way to the update handler that
// was installed when this was last called (or to the platform's bridge).
void installSecretFieldAccessibility();

} // namespace tervane::app
