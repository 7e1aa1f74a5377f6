#include "script/RTrussMacroParser.h"

#include "roof/RMacroManager.h"
#include "script/RScriptState.h"
#include "trussedit/RTrussMacroBas.h"
#include "walls/ROuterSupport.h"

#include "platform/afx/AfxFile.h"

#include <limits>

namespace
{
constexpr int nScriptMacroKind = 122;

// The script counts the answers from 1; the lowest number there is has
// nothing below it and stays as it is.
int nAnswerIndex(const CString& strValue)
{
    const int n = nScriptInt(strValue);
    return n == std::numeric_limits<int>::min() ? n : n - 1;
}
} // namespace

CRTrussMacroParser::CRTrussMacroParser(CKapDoc* pDoc, int nLayer) : m_pDoc(pDoc), m_nLayer(nLayer) {}

CRTrussMacroParser::~CRTrussMacroParser()
{
    vClearSupportChoiceForAll();
    for (INT_PTR i = 0; i < m_aMacros.GetSize(); ++i)
        delete m_aMacros[i];
    m_aMacros.RemoveAll();
}

void CRTrussMacroParser::vApply(const CGPoint& /*ptOffset*/)
{
    CRMacroManager manager;
    manager.vGetMacros(m_pDoc, nScriptMacroKind, 0, m_aMacros);
    // The manager offers no macro that runs at a point, so no index of a
    // block finds one and the block leaves the plan as it is.
    if (m_nMacroIndex < 0 || m_nMacroIndex >= m_aMacros.GetSize())
        return;
}

bool CRTrussMacroParser::bReadLine(CStdioFile& file)
{
    CString strLine;
    while (bReadScriptLine(file, strLine))
    {
        if (!strLine.IsEmpty() && strLine[0] == ';')
            continue;
        vRemoveBlanks(strLine);
        if (strLine == "TrussMacroEnd")
        {
            m_nTCDepth = nGetScriptTopChordDepth();
            m_nBCDepth = nGetScriptBottomChordDepth();
            return true;
        }
        CString strKey, strValue;
        vSplitKeyValue(strLine, strKey, strValue);
        strKey.MakeUpper();
        CStringArray aItems;
        vSplitScriptArgs(strValue, aItems);
        const INT_PTR n = aItems.GetSize();
        if (strKey == "QTY")
            m_nQty = nScriptInt(strValue);
        else if (strKey == "QTYMAIN")
            m_nQtyMain = nScriptInt(strValue);
        else if (strKey == "QTYMAINGIRDER")
            m_nQtyMainGirder = nScriptInt(strValue);
        else if (strKey == "ID")
            m_nMacroIndex = nScriptInt(strValue);
        else if (strKey == "DIM")
            m_aDims.Add(strValue);
        else if (strKey == "SET")
            m_aSwitches.Add(strValue);
        else if (strKey == "FLAG")
            m_aParams.Add(strValue);
        else if (strKey == "STUB" || strKey == "HORN")
        {
            double* pd = strKey == "STUB" ? m_adStub : m_adHorn;
            if (n > 2)
                for (int i = 0; i < 3; ++i)
                    pd[i] = dScriptReal(aItems[i]);
        }
        else if (strKey == "POS")
        {
            if (n >= 2)
                m_ptPos = CGPoint(dScriptReal(aItems[0]), dScriptReal(aItems[1]), 0.0);
        }
        else if (strKey == "GABLELADDER")
        {
            if (n == 1)
            {
                m_nGableCount = nScriptInt(aItems[0]);
                m_dGableSpacing = -1.0;
            }
            else if (n >= 2)
            {
                m_nGableCount = nScriptInt(aItems[0]);
                m_dGableSpacing = dScriptReal(aItems[1]);
            }
        }
        else if (strKey == "GROUP")
            m_strGroup = strValue;
        else if (strKey == "ADJUSTTRUSSES")
            m_nAdjustAnswer = nAnswerIndex(strValue);
        else if (strKey == "EXTERNALSUPPORT")
            m_nSupportAnswer = nAnswerIndex(strValue);
    }
    return false;
}
