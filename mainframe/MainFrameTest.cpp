// The main frame's developer settings: test flags and trace output.
#include "mainframe/MainFrame.h"

#include "app/KapApp.h"
#include "project/SettingsResolver.h"
#include "runtime/Profile.h"

#include <cstdlib>

namespace kvmainframetest
{
constexpr short nKeyTestFlags = 990;
} // namespace kvmainframetest

CMainFrame::CMainFrame()
{
    // The flags are filled before the test flags get their owner, and the trace settings are read
    // before they are attached below.
    vReadTestSettings();
    m_TestFlags.vSetOwner(this);
    vReadFrameSettings();
    vAttachTraceFrame(this, &m_traceSettings);
}

// Parses a comma-separated list of flag:value entries, where a missing value means 1: "12:3,7"
// sets flag 12 to 3 and flag 7 to 1.
void CMainFrame::vReadTestSettings()
{
    CString strFlags = strGetSetting(SETTING_SECTION_TEST, kvmainframetest::nKeyTestFlags);
    while (!strFlags.IsEmpty()) {
        const int nComma = strFlags.Find(',');
        const CString strEntry = nComma < 0 ? strFlags : strFlags.Left(nComma);
        // Cutting off the entry just read, or emptying the string after the last one, is what ends
        // the loop.
        strFlags = nComma < 0 ? CString() : strFlags.Mid(nComma + 1);
        const int nColon = strEntry.Find(':');
        const int nFlag = std::atoi(nColon < 0 ? strEntry : strEntry.Left(nColon));
        const int nValue = nColon < 0 ? 1 : std::atoi(strEntry.Mid(nColon + 1));
        m_TestFlags.vSet(short(nFlag), nValue);
    }
    m_traceSettings.vReadAtFrameCreation();
}
