// Private to the platform: what the control implementations share.
#pragma once

#include "platform/win32/ui/WinWindow_p.h"

#include <QImage>

#include <functional>
#include <string>
#include <vector>

namespace kvui {

// The items of a combo box or list box, kept with the system's rules.
struct ItemList
{
    struct Item
    {
        std::string text;
        LPARAM data = 0;
        bool bSelected = false;
    };
    std::vector<Item> items;
    // Inserts at a position (-1 = end) or, sorted, before the first item
    // that compares greater ignoring case; returns the index.
    int insert(int at, const std::string& text, LPARAM data, bool bSorted);
    // CB_ADDSTRING / LB_ADDSTRING (bAppend) and the INSERTSTRING messages.
    int add(bool bAppend, WPARAM wParam, LPARAM lParam, bool bStrings, bool bSortStyle);
    // The first item after nAfter (wrapping round) whose text begins with
    // text (or equals it), ignoring case; -1 when none.
    int find(int nAfter, const std::string& text, bool bExact) const;
    // CB_GETLBTEXT / LB_GETTEXT (lParam the buffer) and, with a null
    // buffer, the text's length; nErr for a bad index.
    LRESULT itemText(int i, bool bStrings, LPARAM lParam, LRESULT nErr) const;
};

int compareNoCase1252(const std::string& a, const std::string& b);
// Copies text to a caller's buffer of nMax characters (0 = unbounded);
// returns the length copied, or the length of the text when lParam is null.
LRESULT copyText(const std::string& s, LPARAM lParam, size_t nMax);
// The controls of the radio group that h belongs to.
std::vector<HWND> groupOf(HWND hParent, HWND h);
QString rtfToPlainText(const std::string& rtf);

LRESULT CALLBACK controlProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
void registerControlClass(const char* pszName, std::function<QWidget*(WindowRec*, const CREATESTRUCT&)> fnWidget,
                          std::function<ControlImpl*(WindowRec*)> fnImpl);
void registerStandardControls();
// The rich-edit classes (WinRichEdit.cpp).
void registerRichEditControls();
void registerCommonControls();
void registerDialogClass();
// The painting of a control whose window procedure a CWnd replaced: the
// program's WM_PAINT draws into a see-through buffer the size of the
// control, which paint and client DCs of the control reach while it runs.
// The control's own look is wanted only when the message goes on to the
// control's procedure (no handler mapped, or the handler calls Default).
class ProgramPaint
{
public:
    static bool wanted(HWND hWnd);
    // Whether a program paint of the control is running: the control then
    // paints its own look only, so nested paints do not send again.
    static bool running(HWND hWnd);
    // False when the control went away while the program painted.
    bool run(HWND hWnd, QSize size);
    const QImage& image() const { return m_image; }
    bool ownLook() const { return m_bOwnLook; }

private:
    friend QImage* controlPaintBuffer(HWND hWnd);
    friend LRESULT CALLBACK controlProc(HWND, UINT, WPARAM, LPARAM);
    static ProgramPaint* active(HWND hWnd);
    HWND m_hWnd = nullptr;
    QImage m_image;
    bool m_bOwnLook = false;
    ProgramPaint* m_pOuter = nullptr;
};

// A user's click on a button: state change by the button's rules, then
// BN_CLICKED to the parent.
void clickButton(HWND hWnd);

} // namespace kvui
