/*
 * Builds the list of steel profiles by joining three data files of the active document. A binary
 * material file supplies the names and sizes, one text file turns a type name into a group number,
 * and another lists the profiles of each group in display order. vGetBeamProfiles reads them in
 * that sequence because the listing carries only group and id numbers, which mean nothing until
 * the group is known and the sizes are loaded. If an earlier step finds nothing, the later ones
 * are skipped and the result stays empty.
 */
#include "truss/BeamProfiles.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxFile.h"
#include "trussdata/RDimensions.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr UINT nRecordSize = 178;
// Byte positions inside a record: a name of up to 24 bytes from 6, then two adjacent four-byte
// floats from 38, the depth first and the width at 42.
constexpr int nNameOffset = 6, nNameSize = 24, nValueOffset = 38;
constexpr int nProfileFileKind = 1, nTypeFileKind = 2, nMaterialFileKind = 3;
// The design program's files are shared with it while it runs.
constexpr UINT nReadBinary = CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary;
constexpr UINT nReadText = CFile::modeRead | CFile::shareDenyNone | CFile::typeText;

short nInt16At(const unsigned char* p)
{
    // The low byte comes first and the result is signed, so the bytes FF FF give -1, not 65535.
    return short(std::uint16_t(p[0] | (p[1] << 8)));
}

float dFloatAt(const unsigned char* p)
{
    // Each byte is widened before its shift, since a top byte of 128 or more shifted by 24 would
    // not fit a signed int. The bytes 00 00 80 3F give 1.0.
    return std::bit_cast<float>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                std::uint32_t(p[3]) << 24);
}

// A value no 32-bit integer holds becomes the processor's "integer
// indefinite", as the design program's own conversion gives it.
int nTruncated(float f)
{
    const double d = f;
    // Compared in double because a float cannot hold INT_MAX exactly. The test is negated so that
    // NaN, which fails every comparison, also ends up as INT_MIN.
    if (!(d > double(INT_MIN) - 1.0 && d < double(INT_MAX) + 1.0))
        return INT_MIN;
    return int(d);
}

// The twin "02" file is the design program's edited copy of the "01" file;
// only the file name carries the number, never the folder.
CString strTwinPath(const CString& strPath)
{
    // Without a backslash ReverseFind gives -1, so the search starts at 0. A name without "01" is
    // returned unchanged.
    const int nAt = strPath.Find("01", strPath.ReverseFind('\\') + 1);
    CString strTwin = strPath;
    if (nAt >= 0)
        strTwin.SetAt(nAt + 1, '2');
    return strTwin;
}

void vReadMaterialProfiles(const CString& strPath, CRBeamProfileAr& aAll)
{
    CFile first, second;
    if (!first.Open(strPath, nReadBinary) || !second.Open(strTwinPath(strPath), nReadBinary))
        return;
    try
    {
        unsigned char aHead[4];
        if (second.Read(aHead, sizeof aHead) != sizeof aHead)
            return;
        // The twin is used only if its own record count is at least 1. The rewind matters for the
        // twin, whose first four bytes have already been consumed.
        CFile& file = nInt16At(aHead + 2) < 1 ? first : second;
        file.SeekToBegin();
        unsigned char aRecord[nRecordSize];
        if (file.Read(aRecord, nRecordSize) != nRecordSize)
            return;
        // The count includes this header record: 5 means that four profile records follow.
        const int nCount = nInt16At(aRecord + 2);
        for (int i = 1; i < nCount; ++i)
        {
            if (file.Read(aRecord, nRecordSize) != nRecordSize)
                return;
            if (nInt16At(aRecord) != 0)
                continue;
            const char* pszName = reinterpret_cast<const char*>(aRecord + nNameOffset);
            // A name that fills all 24 bytes has no terminator, so the field size must bound the
            // scan.
            int nLength = 0;
            while (nLength < nNameSize && pszName[nLength] != '\0')
                ++nLength;
            // Narrowing to short turns an INT_MIN width into 0, while the depth keeps INT_MIN.
            aAll.push_back(CRBeamProfile(CString(pszName, nLength), nInt16At(aRecord + 4), nInt16At(aRecord + 2),
                                   nTruncated(dFloatAt(aRecord + nValueOffset)),
                                   short(nTruncated(dFloatAt(aRecord + nValueOffset + 4)))));
        }
    }
    catch (CException* e)
    {
        // Profiles added before the read error stay in the list.
        e->Delete();
    }
}

bool bFindProfileGroup(const CString& strPath, LPCTSTR pszTypeName, int& nGroup)
{
    CStdioFile file;
    if (!file.Open(strPath, nReadText))
        return false;
    try
    {
        CString strLine;
        for (int nLine = 0; file.ReadString(strLine); ++nLine)
        {
            if (nLine < 2)
                continue;
            const int nBlank = strLine.Find(' ');
            if (nBlank < 0)
                continue;
            // Only the first blank separates number and name, so "3 Universal Beam" gives group 3
            // and the name keeps its inner blank.
            CString strName = strLine.Mid(nBlank + 1);
            if (strName.Trim().CompareNoCase(pszTypeName) == 0)
            {
                nGroup = std::atoi(strLine.Left(nBlank));
                return true;
            }
        }
    }
    catch (CException* e)
    {
        e->Delete();
    }
    return false;
}

// The result points into aAll and is valid only while that list is unchanged. Among duplicates the
// first one wins.
const CRBeamProfile* pFindProfile(const CRBeamProfileAr& aAll, int nGroup, int nId)
{
    for (const CRBeamProfile& profile : aAll)
        if (profile.m_nGroup == nGroup && profile.m_nId == nId)
            return &profile;
    return nullptr;
}

void vAppendListedProfiles(const CString& strPath, int nGroup, const CRBeamProfileAr& aAll,
                           CRBeamProfileAr& aProfiles)
{
    CStdioFile file;
    if (!file.Open(strPath, nReadText))
        return;
    try
    {
        CString strLine;
        for (int nLine = 0; file.ReadString(strLine); ++nLine)
        {
            if (nLine < 3)
                continue;
            // Every single blank ends a token, so two in a row make an empty token and shift the
            // later columns. Even an empty line yields one token, which is why aTokens[0] may be
            // read before the size is tested.
            std::vector<CString> aTokens;
            for (int nStart = 0;;)
            {
                const int nBlank = strLine.Find(' ', nStart);
                aTokens.push_back(strLine.Mid(nStart, nBlank < 0 ? strLine.GetLength() - nStart : nBlank - nStart));
                if (nBlank < 0)
                    break;
                nStart = nBlank + 1;
            }
            // Lines marked 1 are not profiles to choose from.
            if (std::atoi(aTokens[0]) == 1 || aTokens.size() < 4 || std::atoi(aTokens[2]) != nGroup)
                continue;
            // For group 3 the line "0 7 3 12" selects id 12. An id that the material file does not
            // hold is dropped silently.
            const int nId = std::atoi(aTokens[3]);
            if (nId == 0)
                continue;
            if (const CRBeamProfile* pProfile = pFindProfile(aAll, nGroup, nId))
                aProfiles.push_back(*pProfile);
        }
    }
    catch (CException* e)
    {
        e->Delete();
    }
}
} // namespace

CRBeamProfile::CRBeamProfile(const CString& strName, short nId, short nGroup, int nDepth, short nWidth)
    : m_strName(strName), m_nId(nId), m_nGroup(nGroup), m_nDepth(nDepth), m_nWidth(nWidth)
{
    // Inner blanks go too, not just the padding: "A 20 B" becomes "A20B".
    m_strName.Remove(' ');
}

void vGetBeamProfiles(CRBeamProfileAr& aProfiles, bool bColumns)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    aProfiles.clear();
    CRBeamProfileAr aAll;
    vReadMaterialProfiles(pDoc->strGetMaterialFile(nMaterialFileKind), aAll);
    if (aAll.empty())
        return;
    int nGroup = 0;
    if (!bFindProfileGroup(pDoc->strGetMaterialFile(nTypeFileKind), bColumns ? "Universal Column" : "Universal Beam",
                           nGroup))
        return;
    vAppendListedProfiles(pDoc->strGetMaterialFile(nProfileFileKind), nGroup, aAll, aProfiles);
}

void vReadBeamProfiles(CRBeamProfileAr& aProfiles, int nColumns)
{
    // Needed although vGetBeamProfiles clears as well: without an active document that function
    // returns before its own clear and would leave old entries in place.
    aProfiles.clear();
    vGetBeamProfiles(aProfiles, nColumns == 1);
}

int nGetProfileDimId(const CRDimensions& dims)
{
    return dims.bHasItem(2) ? 2 : dims.nGetIdAt(0);
}
