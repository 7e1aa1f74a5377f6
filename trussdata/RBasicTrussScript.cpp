// A list-only truss writes itself into the design script as the parameter
// block the script reader makes it from. One without the parameters of a
// design program's system truss (a truss read from a design file) has no
// form there and writes nothing.
#include "trussdata/RBasicTruss.h"

#include "script/RScriptOut.h"

void CRBasicTruss::vWriteScript(CRScriptOut& out)
{
    if (m_nQuantity <= 0 || m_nSystemFamily < 0 || m_dSysPitchL <= 0.0)
        return;
    auto pair = [&](const char* pszKey, double dLeft, double dRight) {
        out.vWriteLine("%s:=%.2f,%.2f", pszKey, dLeft, dRight);
    };
    out.vWriteLine("TrussStart");
    out.vWriteLine("Qty:=%d", m_nQuantity);
    out.vWriteLine("Type:=%d", m_nSystemFamily);
    out.vWriteLine("Span:=%.2f", m_dSysSpan);
    pair("Pitch", m_dSysPitchL, m_dSysPitchR);
    pair("Overhang", m_dSysOverhangL, m_dSysOverhangR);
    pair("HeelHeight", m_dSysHeelHeightL, m_dSysHeelHeightR);
    pair("SupWidth", m_dSysSupWidthL, m_dSysSupWidthR);
    pair("Cantilever", m_dSysCantL, m_dSysCantR);
    pair("Stub", m_dEndLength[0], m_dEndLength[1]);
    pair("Horn", m_dSysHornL, m_dSysHornR);
    pair("BCPitch", m_dSysPitchBCL, m_dSysPitchBCR);
    out.vWriteLine("OverhangSup:=%d,%d", m_bSysOverhangSupL, m_bSysOverhangSupR);
    out.vWriteLine("FrenchHeel:=%d,%d", m_bSysFrenchHeelL, m_bSysFrenchHeelR);
    out.vWriteLine("ExtBC:=%d,%d", m_bSysExtBCL, m_bSysExtBCR);
    if (m_dSysReturnSpan > 0.0)
        out.vWriteLine("ReturnSpan:=%.2f", m_dSysReturnSpan);
    if (bIsMultiple())
        out.vWriteLine("GableLadder:=%d,%.2f", nGetMultipleCount(), dGetSpacing());
    if (!m_strSystemTruss.IsEmpty())
        out.vWriteLine("SystemTruss:=%s", (LPCTSTR)m_strSystemTruss);
    out.vWriteLine("TrussMark:=%s", (LPCTSTR)m_strMark);
    out.vWriteLine("TrussEnd");
}
