#include "runtime/DebugTrace.h"

#include <algorithm>

#include <thread>

#include "core/GPoint.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinMisc.h"
#include "project/SettingsResolver.h"
#include "runtime/CrashLog.h"

namespace kvDebugTrace
{
CWnd* g_pFrame = nullptr;
const CRTraceSettings* g_pSettings = nullptr;
std::thread::id g_idFrameThread;
bool g_bBuffering = false;
// The level a scope asks for beyond the frame's own; -1 none.
int g_nRaisedLevel = -1;
}

void CRTraceSettings::vReadAtFrameCreation()
{
    m_nUnit = nGetSetting(SETTING_SECTION_TEST, SETTING_KEY_TEST_UNIT);
    m_nLevel = nGetSetting(SETTING_SECTION_TEST, SETTING_KEY_TEST_LEVEL);
    m_strFile = strGetSetting(SETTING_SECTION_TEST, SETTING_KEY_TEST_FILE);
    if (m_nUnit == UNIT_FILE)
    {
        CFile file;
        if (file.Open(m_strFile, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
            file.Close();
    }
}

void vAttachTraceFrame(CWnd* pMainFrame, const CRTraceSettings* pSettings)
{
    kvDebugTrace::g_pFrame = pMainFrame;
    kvDebugTrace::g_pSettings = pMainFrame ? pSettings : nullptr;
    kvDebugTrace::g_idFrameThread = std::this_thread::get_id();
}

bool bTracing(int nLevel)
{
    using namespace kvDebugTrace;
    CWinThread* pThread = AfxGetThread();
    if (!pThread || !g_pFrame || !g_pSettings || pThread->m_pMainWnd != g_pFrame
        || std::this_thread::get_id() != g_idFrameThread)
        return false;
    const CRTraceSettings& settings = *g_pSettings;
    return (settings.m_nUnit == CRTraceSettings::UNIT_DEBUGGER || settings.m_nUnit == CRTraceSettings::UNIT_FILE) &&
           std::max(settings.m_nLevel, g_nRaisedLevel) >= nLevel;
}

void vTrace(int nLevel, LPCTSTR lpszText)
{
    using namespace kvDebugTrace;
    if (!bTracing(nLevel))
        return;
    const CRTraceSettings& settings = *g_pSettings;
    const CString strLine = CString(lpszText ? lpszText : "") + "\n";
    if (settings.m_nUnit == CRTraceSettings::UNIT_DEBUGGER)
        OutputDebugStringA(strLine);
    else if (settings.m_nUnit == CRTraceSettings::UNIT_FILE)
    {
        if (g_bBuffering)
        {
            rGetTraceBuffer().Add(strLine);
            return;
        }
        CFile file;
        if (!bOpenLogForAppend(file, settings.m_strFile))
            return;
        try
        {
            file.Write((LPCTSTR)strLine, UINT(strLine.GetLength()));
            file.Close();
        }
        catch (CException* e)
        {
            e->Delete();
            file.Abort();
        }
    }
}

CRTraceLevelScope::CRTraceLevelScope(int nLevel) : m_nPrevious(kvDebugTrace::g_nRaisedLevel)
{
    kvDebugTrace::g_nRaisedLevel = std::max(m_nPrevious, nLevel);
}

CRTraceLevelScope::~CRTraceLevelScope() { kvDebugTrace::g_nRaisedLevel = m_nPrevious; }

void vSetTraceBuffering(bool bOn) { kvDebugTrace::g_bBuffering = bOn; }

CStringArray& rGetTraceBuffer()
{
    static CStringArray s_buffer;
    return s_buffer;
}

void CGPoint::vDebugPrint(const char* lpszFormat, short nLevel) const
{
    CString str;
    str.Format(lpszFormat ? lpszFormat : "CGPoint,  x=%6.6f,  y=%6.6f,  z=%6.6f", x, y, z);
    vTrace(nLevel, str);
}
