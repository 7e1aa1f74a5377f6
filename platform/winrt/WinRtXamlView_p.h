// Private to the platform: the toolkit views of XAML elements. The element
// model stays free of the toolkit; it tells the views what changed, and the
// views write what the user does back into the elements.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>

class IKvXamlElement;

namespace kvXamlView {

// The element's view and those of everything inside it, as one window that
// is a child of hParent covering rc; null when hParent is no window.
HWND hCreate(IKvXamlElement* pElement, HWND hParent, const RECT& rc);
// The element's toolkit view goes with its element.
void vForget(IKvXamlElement* pElement);
// A property of the element changed ("Text", "IsChecked", "Visibility" ...).
void vPropertyChanged(IKvXamlElement* pElement, const std::wstring& strProperty);
// The element's children, items or content changed.
void vTreeChanged(IKvXamlElement* pElement);
// True while the keyboard focus is in the element's view.
bool bHasFocus(const IKvXamlElement* pElement);
// Moves the keyboard focus into the element's view, if it has one.
void vFocus(IKvXamlElement* pElement);

} // namespace kvXamlView

namespace kvActivation {
// The keyboard focus left the element for something that is no element.
void vFocusLeft(IKvXamlElement* pElement);
} // namespace kvActivation
