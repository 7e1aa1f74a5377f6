// Timber beams and columns, or steel beams, one row per mark: count,
// section, grade and, when asked, the designed length.
#include "app/KapDoc.h"
#include "designlink/TrussCounts.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "dialogs/RDragListCtrl.h"
#include "platform/afx/AfxColl.h"
#include "printing/ListMarkup.h"
#include "printing/MaterialLists.h"
#include "trussdata/RChord.h"
#include "truss/Truss.h"

#include <algorithm>
#include <cstdlib>

namespace kvbeamlist {

// The member's own first timber entry, or else its design file's first
// timber line.
struct CMemberTimber
{
    // At most one of the two flags is set. bOwn goes with nValue, strName and strText, bDesign
    // with mapDesign; with neither, everything stays empty and prints as blanks.
    bool bOwn = false;
    bool bDesign = false;
    int nValue = 0;
    CString strName, strText;
    CMapStringToString mapDesign;
    // A key that is not in the map gives an empty string.
    CString strDesign(LPCTSTR pszKey) const
    {
        CString s;
        mapDesign.Lookup(pszKey, s);
        return s;
    }
};

// The member's own entry wins, and the design file is then not read at all. Nothing is reset here,
// so pass a newly made CMemberTimber.
void vReadTimber(CRTruss* pTruss, CMemberTimber& timber)
{
    const CRDimensions& dims = pTruss->m_Dimensions;
    if (dims.nGetCount() != 0) {
        const int nId = dims.nGetIdAt(0);
        timber.bOwn = true;
        timber.nValue = dims.nGetDim(nId);
        timber.strName = dims.GetName(nId);
        timber.strText = dims.GetText(nId);
    }
    else if (pTruss->bHasDesignFile())
        timber.bDesign = bReadDesignTimber(pTruss->GetDesignFileName(), timber.mapDesign);
}

// Family 1 keeps its length under "Height", the others under "Length". The result is text and may
// be empty.
CString strLengthText(CRTruss* pTruss)
{
    return strGetMemberDesignValue(pTruss, pTruss->m_Type.m_nFamily == 1 ? "Height" : "Length");
}

// The first chord alone decides. The size test comes first so that a member without chords is not
// round instead of being read out of range.
bool bIsCircular(CRTruss* pTruss)
{
    return pTruss->m_aChords.GetSize() != 0 && static_cast<CRChord*>(pTruss->m_aChords[0])->m_nTypeCode == 6;
}

// Builds a format from a format: "%%-%is" with width 6 gives "%-6s", and " %%%ii " with width 2
// gives " %2i ".
CString strField(LPCTSTR pszBuild, int nWidth)
{
    CString strFormat;
    strFormat.Format(pszBuild, nWidth);
    return strFormat;
}

// The value goes through a variable argument list, so its type must fit the conversion in
// pszBuild: an int for i, a double for f, an LPCTSTR and not a CString for s. The width is a
// minimum; longer values are not cut.
template <class T> CString strFormatField(LPCTSTR pszBuild, int nWidth, T value)
{
    CString s;
    s.Format(strField(pszBuild, nWidth), value);
    return s;
}

// Empty both when there are no entries and when the first has no text; bHasIds tells the two
// apart.
CString strFirstText(const CRDimensions& dims)
{
    CArray<int, int> aIds;
    dims.vGetIds(aIds);
    return aIds.GetSize() != 0 ? dims.GetText(aIds[0]) : CString();
}

bool bHasIds(const CRDimensions& dims)
{
    CArray<int, int> aIds;
    dims.vGetIds(aIds);
    return aIds.GetSize() != 0;
}

} // namespace kvbeamlist

using namespace kvbeamlist;

// Works in two passes over the same marks: the first finds the column widths, the second prints
// the rows with them. A value printed in a new column needs measuring in the first pass too. The
// result is empty without an active document or when no row is printed.
CString strBeamColumnList(const CObArray& aTrusses, bool bSteel, bool bWithLengths, bool bFormMode)
{
    if (pGetActiveDoc() == nullptr)
        return CString();
    const CString strUnit = strGetListUnit(bFormMode);

    CObArray aMembers;
    vGetTrussesByType(aTrusses, 2, 0, aMembers);
    // Family 2, variant 0 can be either material: a text on the first entry marks the member as
    // steel, and one without entries counts as timber. Going backwards keeps the remaining indexes
    // valid after RemoveAt.
    for (INT_PTR i = aMembers.GetSize() - 1; i >= 0; --i) {
        const CRDimensions& dims = static_cast<CRTruss*>(aMembers[i])->m_Dimensions;
        const bool bProfiled = bHasIds(dims) && !strFirstText(dims).IsEmpty();
        if (bProfiled != bSteel)
            aMembers.RemoveAt(i);
    }
    // Fetched after the filter, so these members are taken without looking at their texts.
    if (bSteel)
        vGetTrussesByType(aTrusses, 2, 1, aMembers);
    else
        vGetTrussesByType(aTrusses, 1, -1, aMembers);

    // One quantity above 1 turns the count column on for all rows. Quantities 3 and 12 give width
    // 2, so the 3 is padded to line up.
    bool bCountColumn = false;
    int nCountWidth = 0;
    for (INT_PTR i = 0; i < aMembers.GetSize(); ++i) {
        const int nQuantity = nGetListQuantity(static_cast<CRTruss*>(aMembers[i]));
        bCountColumn = bCountColumn || nQuantity > 1;
        CString s;
        s.Format("%i", nQuantity);
        nCountWidth = std::max(nCountWidth, s.GetLength());
    }

    CStringArray aMarks;
    vGetTrussMarks(aMembers, aMarks);
    vSortStringsNumeric(aMarks);

    int nMarkWidth = 0, nThickWidth = 0, nLengthWidth = 0, nQualityWidth = 0, nHeightWidth = 0, nProfileWidth = 0;
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m) {
        // Both passes look a mark up with the same arguments, so the widths are measured on the
        // members that are printed.
        CRTruss* pTruss = pFindTrussByName(aMarks[m], aMembers, 0, false);
        nMarkWidth = std::max(nMarkWidth, aMarks[m].GetLength());
        if (pTruss == nullptr)
            continue;
        if (pTruss->bHasDesignFile()) {
            CString s;
            s.Format("%i", int(pTruss->m_dWidth));
            nThickWidth = std::max(nThickWidth, s.GetLength());
            nLengthWidth = std::max(nLengthWidth, strLengthText(pTruss).GetLength());
        }
        CMemberTimber timber;
        vReadTimber(pTruss, timber);
        if (timber.bOwn) {
            CString s;
            s.Format("%i", timber.nValue);
            nQualityWidth = std::max(nQualityWidth, timber.strName.GetLength());
            nHeightWidth = std::max(nHeightWidth, s.GetLength());
            nProfileWidth = std::max(nProfileWidth, timber.strText.GetLength());
        }
        else if (timber.bDesign) {
            nQualityWidth = std::max(nQualityWidth, timber.strDesign("quality").GetLength());
            nHeightWidth = std::max(nHeightWidth, timber.strDesign("height").GetLength());
            nProfileWidth = std::max(nProfileWidth, timber.strDesign("profile").GetLength());
        }
    }

    CString strBody;
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m) {
        CRTruss* pTruss = pFindTrussByName(aMarks[m], aMembers, 0, false);
        if (pTruss == nullptr)
            continue;
        CString strRow = strFormatField("%%-%is", nMarkWidth, LPCTSTR(aMarks[m]));
        if (bCountColumn)
            strRow += strFormatField(" %%%ii ", nCountWidth, nGetListQuantity(pTruss)) + strUnit;
        // Without a design file the row ends after the mark and count.
        if (pTruss->bHasDesignFile()) {
            CMemberTimber timber;
            vReadTimber(pTruss, timber);
            const bool bTimber = timber.bOwn || timber.bDesign;
            const bool bRound = bIsCircular(pTruss);
            if (bRound) {
                // Makes the round column as wide as the "width x height" one. With widths 2 and 3
                // the diameter gets 6, plus 3 characters in front, which is 9; the other form
                // takes 1 + 2 + 2 + 1 + 3, also 9.
                const int nDiameterWidth = nHeightWidth + nThickWidth + 1;
                if (timber.bOwn)
                    strRow += strFormatField(" \xf8 %%-%ii", nDiameterWidth, timber.nValue);
                else if (timber.bDesign)
                    strRow += " \xf8 " + strFormatField("%%-%is", nDiameterWidth, LPCTSTR(timber.strDesign("height")));
                else
                    strRow += strFormatField("   %%-%is", nDiameterWidth, "");
            }
            if (!bSteel && !bRound) {
                // The width is shown only together with a timber entry. The blank branches take up
                // the same space, so the quality column stays aligned.
                if (bTimber)
                    strRow += strFormatField(" %%%i.0f", nThickWidth, pTruss->m_dWidth);
                else
                    strRow += strFormatField(" %%%is", nThickWidth, "");
                if (timber.bOwn)
                    strRow += " x" + strFormatField(" %%%ii", nHeightWidth, timber.nValue);
                else if (timber.bDesign)
                    strRow += " x" + strFormatField(" %%%is", nHeightWidth, LPCTSTR(timber.strDesign("height")));
                else
                    strRow += "  " + strFormatField(" %%%is", nHeightWidth, "");
            }
            // With no timber found, strDesign returns an empty string and the column is just
            // padding. The temporary string lives until the whole statement ends, so the pointer
            // stays valid for the call.
            if (bSteel)
                strRow += strFormatField(" %%-%is", nProfileWidth,
                                         LPCTSTR(timber.bOwn ? timber.strText : timber.strDesign("profile")));
            strRow += strFormatField(" %%-%is", nQualityWidth,
                                     LPCTSTR(timber.bOwn ? timber.strName : timber.strDesign("quality")));
            if (bWithLengths) {
                // The last column, so a missing length needs no padding. atof reads the leading
                // number and the format drops the decimals: "3599.7" prints as 3600 mm.
                const CString strLength = strLengthText(pTruss);
                if (!strLength.IsEmpty())
                    strRow += strFormatField(" %%%i.0f mm", nLengthWidth, std::atof(strLength));
            }
        }
        // Line breaks go between rows only; the plain text form gets its closing one at the end.
        if (!strBody.IsEmpty())
            strBody += "\r\n";
        strBody += strRow;
    }
    // Returning here keeps an empty list empty, with neither a form wrapper nor a lone line break.
    if (strBody.IsEmpty())
        return strBody;
    return bFormMode ? strWrapMonospaced(strBody) : strBody + "\r\n";
}

// Answers from the members' types and entries alone, stopping at the first match, without building
// the list or needing an active document. A change to how strBeamColumnList picks members has to
// be considered here too.
bool bHasBeamList(const CObArray& aTrusses, bool bSteel)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i) {
        auto* pTruss = static_cast<CRTruss*>(aTrusses[i]);
        if (pTruss == nullptr)
            continue;
        const int nFamily = pTruss->m_Type.m_nFamily, nVariant = pTruss->m_Type.m_nVariant;
        if (!bSteel && nFamily == 1)
            return true;
        if (bSteel && nFamily == 2 && nVariant == 1)
            return true;
        // For timber the first text must be empty, for steel it must not be. The check for entries
        // comes first because strFirstText is also empty when there are none.
        if (nFamily == 2 && nVariant == 0 && bHasIds(pTruss->m_Dimensions)
            && strFirstText(pTruss->m_Dimensions).IsEmpty() != bSteel)
            return true;
    }
    return false;
}
