// Hosts XAML content inside one ordinary window of the program (the owner)
// as XAML islands, and makes that content feel like part of the window: the
// islands are laid out in the owner, clicks of buttons and menu items tagged
// "MFCID:<command name>" reach the owner as WM_COMMAND, Tab and the arrows
// move the focus into an island, content dialogs show over the owner, and
// open drop-downs close on request.
#pragma once

#include "platform/afx/ui/AfxGeom.h"
#include "platform/win32/WinTypes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CKvContentDialog;
class CKvDesktopWindowXamlSource;
class CWnd;
class IKvXamlElement;
struct MSG;

// One island; sizes and positions are in pixels of the owner's client area.
struct CRXamlIsland
{
    std::shared_ptr<CKvDesktopWindowXamlSource> source;
    int nWidth = 0;   // -1: the owner's width + nWidthAdjust; -2: the content's Width + nWidthAdjust
    int nHeight = 0;  // -1 and -2 as for the width
    int nX = 0;       // -1: right-aligned at the owner's width + nXAdjust
    int nY = 0;       // -1: bottom-aligned at the owner's height + nYAdjust
    // In device-independent units: scaled by the monitor's factor before use.
    int nWidthAdjust = 0;
    int nHeightAdjust = 0;
    int nXAdjust = 0;
    int nYAdjust = 0;
    BYTE bScaleWidth = 0;
    BYTE bScaleHeight = 0;
    int nId = 0;
    int nSwpFlags = 0;  // given to SetWindowPos at every layout
    // While the island has the focus it keeps the keyboard: the host moves
    // the focus neither to another island nor back to the owner.
    BYTE bOwnsKeyboard = 0;
};

class CRXamlIslandHost
{
public:
    explicit CRXamlIslandHost(HWND hOwner = nullptr);
    ~CRXamlIslandHost();
    CRXamlIslandHost(const CRXamlIslandHost&) = delete;
    CRXamlIslandHost& operator=(const CRXamlIslandHost&) = delete;

    // ---- islands
    // The new island's id, or -1 when the owner is no window.
    int nCreateIsland(int nX, int nY, int nWidth, int nHeight, IKvXamlElement* pContent, bool bAcrylic,
                      bool bScaleWidth, bool bScaleHeight, UINT nSwpFlags, bool bOwnsKeyboard);
    void vSetContent(int nIndex, IKvXamlElement* pContent, bool bAcrylic);
    // Lays every island out again, in creation order.
    void vResize();
    void vGetIslandRect(int nIndex, CRect& rc) const;
    int nGetIslandTop(int nIndex) const;
    int nGetIslandHeight(int nIndex) const;
    int nGetIslandFlags(int nIndex) const;
    IKvXamlElement* pGetIslandContent(int nId) const;
    int nGetIslandCount() const { return int(m_islands.size()); }
    HWND hGetIslandWindow(int nIndex) const;
    // The setters leave the layout to vResize.
    void vSetIslandWidth(int nIndex, int nWidth);
    void vSetIslandHeight(int nIndex, int nHeight);
    void vSetIslandX(int nIndex, int nX);
    void vSetIslandY(int nIndex, int nY);
    void vSetIslandSizeAdjust(int nIndex, int nWidthAdjust, int nHeightAdjust);
    void vSetIslandFlags(int nIndex, int nSwpFlags);
    void vSetIslandOwnsKeyboard(int nIndex, bool bOwnsKeyboard);

    // The XAML dialog's island: the content at the owner's top left at the
    // size it asks for (its declared Width and Height, else its desired
    // size), shown and keeping the keyboard; the parent becomes the owner
    // when the host has none. The island's index, or -1.
    int bCreateIsland(CWnd* pParent, IKvXamlElement* pContent);
    CRect rcGetIsland(int nIndex) const;
    bool bHasFocus() const { return nGetFocusedIsland() >= 0; }
    // Closes every island; the host can make new ones afterwards.
    void vReleaseAll();

    // ---- keyboard
    // True when the message moved the focus into an island.
    bool bPreTranslateMessage(MSG* pMsg);
    int nGetFocusedIsland() const;
    bool bFocusedIslandOwnsKeyboard() const;

    // ---- commands
    // Replaces the process-wide command-name map.
    static void vSetCommandNames(const std::map<std::string, int>& mapCommandNames);
    void vWireCommandElements(int nIsland, IKvXamlElement* pElement);
    void vWireMenuItem(int nIsland, IKvXamlElement* pItem);
    void vCheckCommandTag(int nIsland, IKvXamlElement* pControl);
    void vHookCommandElement(int nIsland, IKvXamlElement* pControl, UINT nCommandId);
    static void vPostToOwner(IKvXamlElement* pSender);
    // The controls hooked to a command in an island.
    std::vector<IKvXamlElement*> aGetCommandElements(int nIsland, UINT nCommandId) const;

    // ---- dialogs and drop-downs
    // Shows the dialog over the whole owner and returns at once.
    void vShowDialog(CKvContentDialog* pDialog);
    int nGetDialogIsland() const { return m_nDialogIsland; }
    void vCloseDropDowns(int nIndex);

    // ---- process-wide tables
    // Built at the first step of the start-up and released last.
    static void vBuildProcessTables();
    static size_t nCommandNameCount();
    // The owner registered for a root, null when none.
    static HWND hGetOwnerOfRoot(const IKvXamlElement* pElementInRoot);
    // Click handlers registered in an island: buttons, menu items, split buttons.
    static void vGetHandlerCounts(int nIsland, size_t& nButtons, size_t& nMenuItems, size_t& nSplitButtons);

private:
    bool bValidIndex(int nIndex) const { return nIndex >= 0 && nIndex < int(m_islands.size()); }
    void vCalcIslandRect(const CRXamlIsland& island, CRect& rc) const;
    void vLayoutIsland(const CRXamlIsland& island) const;
    void vApplyAcrylicBackground(IKvXamlElement* pContent) const;
    int pFindNextIsland(const MSG* pMsg, int& nReason) const;
    static int nGetNavigationReason(const MSG* pMsg);
    void vCloseIslands();
    void vOnDialogClosed(CKvContentDialog* pDialog);

    HWND m_hOwner;
    std::vector<CRXamlIsland> m_islands;
    // island id -> command id -> the controls hooked to it, one reference each
    std::map<int, std::map<UINT, std::vector<IKvXamlElement*>>> m_mapCommandElements;
    int m_nDialogIsland = -1;
    long long m_nDialogClosedToken = 0;
    // The dialog being shown, so that a host going first unhooks from it.
    CKvContentDialog* m_pShownDialog = nullptr;
};
