// The program's host of XAML islands: a component page shown inside a
// window of the program, with the keys of its window routed to the page.
#pragma once

#include "platform/afx/ui/AfxGeom.h"
#include "platform/win32/WinTypes.h"

#include <vector>

class CWnd;
class IKvXamlElement;
struct MSG;

class CRXamlIslandHost
{
public:
    CRXamlIslandHost() = default;
    ~CRXamlIslandHost();
    CRXamlIslandHost(const CRXamlIslandHost&) = delete;
    CRXamlIslandHost& operator=(const CRXamlIslandHost&) = delete;

    // Shows the content at the top left of the parent's client area at the
    // size it asks for; the island's index, or -1 when the content cannot
    // show itself. The island holds a reference to the content.
    int bCreateIsland(CWnd* pParent, IKvXamlElement* pContent);
    CRect rcGetIsland(int nIndex) const;
    bool bHasFocus() const;
    // Tab and Shift+Tab move the focus between the controls of the island
    // that has it; true when the message was used.
    bool bPreTranslateMessage(MSG* pMsg);
    void vReleaseAll();

private:
    struct Island
    {
        IKvXamlElement* pContent;
        HWND hView;
        CRect rc;
    };
    std::vector<Island> m_islands;
};
