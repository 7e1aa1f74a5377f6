// Private to the platform: dialogs made from templates and their modal runs.
#pragma once

#include "platform/win32/ui/WinWindow_p.h"

namespace kvres {
struct DialogTemplate;
}

namespace kvui {

// The template of an id in the resource chain, or null.
const kvres::DialogTemplate* templateOf(HINSTANCE hInst, UINT nTemplateId);

// Creates a dialog from the template nTemplateId of hInst (then of the
// resource chain): the window, its controls laid out, WM_INITDIALOG sent.
// bForModalRun: a template of child style (a page) gets a window of its own
// over hParent, since inside its owner it would be disabled with it.
HWND createDialog(HINSTANCE hInst, UINT nTemplateId, HWND hParent, DLGPROC pfnDlgProc, LPARAM lInit,
                  bool bForModalRun = false);
// Runs a dialog modally until EndDialog (or a test's answer); returns the
// result and leaves the dialog hidden, not destroyed.
INT_PTR runModal(HWND hDlg);
UINT dialogTemplateId(HWND hDlg);
// The id a test answers the dialog by (a property sheet: its first page).
void setDialogTemplateId(HWND hDlg, UINT nId);
// The client size a template's layout gives at a DPI.
SIZE templateClientSize(HINSTANCE hInst, UINT nTemplateId, UINT nDpi);
bool isDialogWindow(HWND hWnd);
bool dialogEnded(HWND hDlg);

// Tests answer modal runs: the hook runs its script on the shown dialog and
// returns true with the result to use when the script left it open.
using ModalHook = bool (*)(HWND hDlg, UINT nTemplateId, INT_PTR& nResult);
void setModalHook(ModalHook pfn);
// Tests answer message boxes: true with the button's result.
using MessageBoxHook = bool (*)(HWND hOwner, const char* pszText, const char* pszCaption, UINT uType, int& nResult);
void setMessageBoxHook(MessageBoxHook pfn);

} // namespace kvui
