// A properties pane shown as the host shows it: in the pane frame, inside a
// border inside a user control (where the frame hands the focus), with
// every text the pane reports kept.
#pragma once

#include "XamlTestSupport.h"

#include "platform/winrt/Json.h"
#include "xamlcontrols/QelBrelXamlControls.h"

#include <string>
#include <vector>

namespace xamltest {

class PaneHost
{
public:
    PaneHost() : m_control(KvXamlKind::UserControl), m_border(KvXamlKind::Border)
    {
        // The two stand on the stack: one reference more keeps them there.
        m_control.AddRef();
        m_border.AddRef();
        m_control.SetContent(&m_border);
        m_border.SetContent(m_frame.p);
        m_frame.as<IKapPropertiesPaneFrame>()->AddPropertiesChanged(
            [this](IKvXamlElement*, const std::wstring& s) { m_reports.push_back(s); });
    }
    ~PaneHost()
    {
        m_border.SetContent(nullptr);
        m_control.SetContent(nullptr);
    }
    PaneHost(const PaneHost&) = delete;
    PaneHost& operator=(const PaneHost&) = delete;

    // Navigates to the pane with the properties and lets it load; the pane,
    // or null when the navigation failed.
    template <class T>
    T* show(const std::wstring& strShortName, const std::wstring& strProperties)
    {
        auto* pFrame = m_frame.as<CKvFrame>();
        if (!pFrame->Navigate(L"QelBrelXamlControls." + strShortName, KvNavigationParameter(strProperties)))
            return nullptr;
        vEnterTree(&m_control);
        return dynamic_cast<T*>(pFrame->GetContent());
    }
    const std::vector<std::wstring>& reports() const { return m_reports; }
    size_t nReports() const { return m_reports.size(); }
    JsonObject last() const { return JsonObject::Parse(m_reports.back()); }
    bool bControlHasFocus() const { return m_control.HasElementFocus(); }

private:
    Instance m_frame {L"KapPropertiesPaneFrame"};
    IKvXamlElement m_control;
    IKvXamlElement m_border;
    std::vector<std::wstring> m_reports;
};

} // namespace xamltest
