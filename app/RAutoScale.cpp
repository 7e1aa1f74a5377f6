#include "app/RAutoScale.h"

#include "app/KapApp.h"
#include "platform/win32/WinProfile.h"

#include <algorithm>
#include <cstdlib>

namespace {
const UINT nAutoScaleDefaultString = 64701;
}

CRAutoScale::CRAutoScale() : m_anScales {10, 20, 50, 100, 200} {}

CString CRAutoScale::strGetText() const
{
    CString strText;
    for (size_t i = 0; i < m_anScales.size(); ++i)
    {
        CString strValue;
        strValue.Format(i ? ",%d" : "%d", m_anScales[i]);
        strText += strValue;
    }
    return strText;
}

void CRAutoScale::vSetText(const CString& strText)
{
    std::vector<CString> astrPieces;
    int nStart = 0;
    for (;;)
    {
        const int nComma = strText.Find(',', nStart);
        if (nComma < 0)
        {
            astrPieces.push_back(strText.Mid(nStart));
            break;
        }
        astrPieces.push_back(strText.Mid(nStart, nComma - nStart));
        nStart = nComma + 1;
    }
    for (const CString& strPiece : astrPieces)
        for (int i = 0; i < strPiece.GetLength(); ++i)
            if (strPiece[i] < '0' || strPiece[i] > '9')
                return;
    m_anScales.clear();
    if (strText.IsEmpty())
        return;
    for (const CString& strPiece : astrPieces)
        m_anScales.push_back(atoi(strPiece));
    m_anScales.erase(std::remove(m_anScales.begin(), m_anScales.end(), 0), m_anScales.end());
}

void CRAutoScale::vStore() const
{
    WritePrivateProfileString("AutoScale", "String", strGetText(), CKapApp::strGetIniPath(TRUE));
}

void CRAutoScale::vLoadSave(bool bSave)
{
    if (bSave)
    {
        vStore();
        return;
    }
    CString strDefault;
    strDefault.LoadString(nAutoScaleDefaultString);
    char szText[256] = {};
    GetPrivateProfileString("AutoScale", "String", strDefault, szText, sizeof szText, CKapApp::strGetIniPath(TRUE));
    vSetText(szText);
}

int CRAutoScale::nFindScale(const CRScaleChecker& checker) const
{
    for (int nScale : m_anScales)
        if (checker.bAccepts(nScale))
            return nScale;
    const size_t nCount = m_anScales.size();
    const long long nLast = nCount > 0 ? m_anScales.back() : 0;
    long long nStep = nCount > 1 ? nLast - m_anScales[nCount - 2] : nLast;
    if (nStep <= 0)
        nStep = 50;
    for (long long nScale = nLast + nStep; nScale < 100000000; nScale += nStep)
        if (checker.bAccepts(int(nScale)))
            return int(nScale);
    return 100;
}
