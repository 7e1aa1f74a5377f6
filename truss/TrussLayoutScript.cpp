// A member writes itself into the design script as one layout block, from
// which the script reader makes the same member again.
#include "truss/Truss.h"

#include "script/RScriptOut.h"

int nGetDepthMemberId(const CRTrussType& type)
{
    switch (type.m_nFamily)
    {
    case 2: return 2;
    case 6: return 0;
    case 5: return type.m_nVariant == 13 ? 5 : type.m_nVariant == 14 ? 6 : -1;
    default: return -1;
    }
}

void CRTruss::vWriteScript(CRScriptOut& out)
{
    static const char szSep[] = ":=";
    const char cComma = ',';
    out.vWriteLine("TrussLayoutStart");
    out.vWriteLine("TrussMark%s%s", szSep, (LPCTSTR)m_strDesignName);
    out.vWriteLine("PosLeft%s%.2f%c%.2f", szSep, m_Pnt[0].x, cComma, m_Pnt[0].y);
    out.vWriteLine("PosRight%s%.2f%c%.2f", szSep, m_Pnt[1].x, cComma, m_Pnt[1].y);
    out.vWriteLine("Thickness%s%.2f", szSep, m_dWidth);
    out.vWriteLine("MainType%s%i", szSep, (int)m_Type.m_nFamily);
    out.vWriteLine("SubType%s%i", szSep, (int)m_Type.m_nVariant);
    out.vWriteLine("Ply%s%d", szSep, (int)m_nPlies);
    out.vWriteLine("Reference%s%d", szSep, (int)m_nRefLine);
    // The reader sets the return-span girder flag from this line, the one
    // the general page shows; the girder flag a design file brings is the
    // design program's and would come back as a return span.
    out.vWriteLine("Girder%s%d", szSep, bHasReturn() ? 1 : 0);
    out.vWriteLine("StubLeft%s%.2f", szSep, m_dEndLength[0]);
    out.vWriteLine("StubRight%s%.2f", szSep, m_dEndLength[1]);
    if (m_dEndHeight[0] > 0.0)
        out.vWriteLine("ZLevel%s%.2f", szSep, m_dEndHeight[0]);
    if (m_dLadderSpacing > 0.0)
        out.vWriteLine("Height%s%.2f", szSep, m_dLadderSpacing);
    const int nDepthId = nGetDepthMemberId(m_Type);
    const double dDepth = nDepthId >= 0 ? (double)m_Dimensions.nGetDim(nDepthId) : 0.0;
    if (dDepth > 0.0)
        out.vWriteLine("Depth%s%.2f", szSep, dDepth);
    out.vWriteLine("TrussLayoutEnd");
}
