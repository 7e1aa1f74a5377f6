// A component's XAML page as a modal dialog: the page fills the client area,
// and the caller wires elements and keys that end the dialog with results
// of its choice, so that the page can be one step of a wizard.
#pragma once

#include "platform/afx/ui/AfxDialog.h"

#include <functional>
#include <memory>

class CRXamlIslandHost;
class IKvXamlElement;

class CXamlDialog : public CDialog
{
public:
    CXamlDialog(IKvXamlElement* pContent, const CString& strTitle);
    ~CXamlDialog() override;

    void vAddEndButton(IKvXamlElement* pElement, int nResult);
    void vAddEndKey(UINT nVirtualKey, int nResult);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    IKvXamlElement* m_pContent;
    CString m_strTitle;
    std::unique_ptr<CRXamlIslandHost> m_pIslandHost;
    std::function<bool()> m_fnEscape;
    std::function<bool()> m_fnShiftTab;
};
