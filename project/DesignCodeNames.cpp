/*
 * Translates between code numbers, short names and country texts by searching two fixed tables.
 * They are kept apart because their texts differ: 102 is "ECGB" in one and "GB" in the other. The
 * truss file reader takes a text from the file's head and hands its last two characters to the
 * country lookup.
 */
#include "project/DesignCodeNames.h"

#include "platform/afx/AfxFile.h"

namespace kvdesigncodes {

struct CodeName
{
    int nCode;
    const char* pszName;
};

const CodeName aNames[] = {
    {2, "NS"},     {3, "UK"},     {4, "DN"},     {5, "DS"},     {6, "FB"},     {7, "BK"},       {8, "EF"},
    {9, "FR"},     {10, "CZ"},    {11, "PL"},    {12, "EP"},    {13, "D4"},    {14, "D6"},      {15, "SA"},
    {17, "RU"},    {101, "ECSE"}, {102, "ECGB"}, {103, "ECFI"}, {104, "ECNO"}, {105, "ECDK"},   {106, "ECPL"},
    {107, "ECRO"}, {108, "ECIT"}, {109, "ECIS"}, {111, "ECGB2026"}, {112, "ECIS2026"},
};

} // namespace kvdesigncodes

CString strGetCodeName(int nDesignCode)
{
    for (const auto& entry : kvdesigncodes::aNames)
        if (entry.nCode == nDesignCode)
            return entry.pszName;
    return CString();
}

CString strGetCodeSuffix(int nDesignCode)
{
    CString str;
    // An unknown code gives " []".
    str.Format(" [%s]", (LPCTSTR)strGetCodeName(nDesignCode));
    return str;
}

CString strNotSetText(bool bNotSet) { return bNotSet ? "NotSet" : "Unspecified"; }

int nCodeFromCountry(const CString& strCountry)
{
    // "BK" and "NR" both give 7. "PL" gives 106, although the name table has it for 11, and no
    // text leads to 11, 111 or 112.
    static const kvdesigncodes::CodeName aCountries[] = {
        {2, "NS"},   {3, "UK"},   {4, "DN"},   {5, "DS"},   {14, "D6"},  {6, "FB"},   {7, "BK"},   {7, "NR"},
        {9, "FR"},   {10, "CZ"},  {8, "EF"},   {12, "EP"},  {17, "RU"},  {15, "SA"},  {13, "D4"},  {101, "SE"},
        {102, "GB"}, {109, "IS"}, {103, "FI"}, {104, "NO"}, {105, "DK"}, {106, "PL"}, {107, "RO"}, {108, "IT"},
    };
    for (const auto& entry : aCountries)
        if (strCountry == entry.pszName)
            return entry.nCode;
    return -1;
}

bool bReadTrussFileCode(LPCTSTR lpszPath, int& nCode)
{
    // Set first, so that each early way out leaves -1.
    nCode = -1;
    CFile file;
    if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyNone))
        return false;
    // The file's leading number is its format; only formats after 141 keep
    // the country text behind it.
    WORD wFormat = 0;
    // One byte more than is read, so the text always ends in a zero.
    char acText[46] = {};
    if (file.Read(&wFormat, sizeof wFormat) == sizeof wFormat && wFormat > 141 && file.Read(acText, 45) == 45)
    {
        const CString strText(acText);
        // A text ending in "SE" gives 101; a trailing blank would match nothing.
        if (strText.GetLength() >= 2)
            nCode = nCodeFromCountry(strText.Right(2));
    }
    file.Close();
    return nCode != -1;
}
