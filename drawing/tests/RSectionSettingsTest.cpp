// The section-line settings in the document body: the bytes of each format
// and the defaults an older file keeps for the fields it lacks.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "drawing/RSectionSettings.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"

namespace
{
// Saves the settings through a storing archive into a memory file and hands back the raw bytes, so
// that a test can check their number as well as load them again.
std::vector<BYTE> aStored(CRSectionSettings& s, int nFormat)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        s.Serialize(ar, nFormat);
        // The archive buffers what it is given; closing it flushes the rest into the file, without
        // which GetLength below could come out short.
        ar.Close();
    }
    std::vector<BYTE> aBytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(aBytes.data(), (UINT)aBytes.size());
    return aBytes;
}

// The bytes are taken by value because the memory file works directly on the buffer it is given:
// this copy is writable and lives until the archive and the file are gone.
CRSectionSettings loaded(std::vector<BYTE> aBytes, int nFormat)
{
    CMemFile in(aBytes.data(), (UINT)aBytes.size());
    CArchive ar(&in, CArchive::load);
    CRSectionSettings s;
    s.Serialize(ar, nFormat);
    return s;
}

// Packs the fields into a tuple so that one comparison covers them all. A field added to the
// settings is compared only once it is listed here too.
auto Values(const CRSectionSettings& s)
{
    return std::make_tuple(s.m_nLineType, s.m_nLineThickness, s.m_dTextHeight, std::string(s.m_strFont),
                           s.m_nSymbol, s.m_dSymbolSize, s.m_dUpperLimit, s.m_dLowerLimit, s.m_bUseUpperLimit,
                           s.m_bUseLowerLimit, std::string(s.m_strStartMark), s.m_bShowSupport, s.m_dSupportSize);
}
}

TEST(SectionSettings, EachFormatStoresItsFieldsAndOlderOnesKeepTheDefaults)
{
    CRSectionSettings edited;
    edited.m_nLineType = 3;
    edited.m_nLineThickness = 4;
    edited.m_dTextHeight = 3.5;
    // The lengths of this name and of the start mark enter the byte counts below: one more
    // character in either adds one byte to each count.
    edited.m_strFont = "Tahoma";
    edited.m_nSymbol = 2;
    edited.m_dSymbolSize = 4.0;
    edited.m_dUpperLimit = 2500.0;
    edited.m_dLowerLimit = -100.0;
    edited.m_bUseUpperLimit = 1;
    edited.m_strStartMark = "C";
    edited.m_bShowSupport = false;
    edited.m_dSupportSize = 150.0;
    const CRSectionSettings defaults;
    // Text height 8, font 1+6, symbol 4, size 8, two flags 4+4, two limits
    // 8+8, mark 1+1; then line type and thickness 4+4; then support 1+8.
    const struct
    {
        int nFormat;
        size_t nBytes;
        bool bLineStyle, bSupport;
    } cases[] = {{342, 53, false, false}, {343, 61, true, false}, {560, 61, true, false}, {561, 70, true, true}};
    // The sums: 8+7+4+8+8+16+2 = 53 bytes, with the line style 53+8 = 61, with the support 61+9 =
    // 70. Format 560 is the last without the support and 561 the first with it.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nFormat);
        const std::vector<BYTE> aBytes = aStored(edited, c.nFormat);
        EXPECT_EQ(aBytes.size(), c.nBytes);
        // Starts from the edited values and puts back the defaults of the groups the format does
        // not store, since loading leaves those as the constructor set them.
        CRSectionSettings expected = edited;
        if (!c.bLineStyle)
        {
            expected.m_nLineType = defaults.m_nLineType;
            expected.m_nLineThickness = defaults.m_nLineThickness;
        }
        if (!c.bSupport)
        {
            expected.m_bShowSupport = defaults.m_bShowSupport;
            expected.m_dSupportSize = defaults.m_dSupportSize;
        }
        EXPECT_EQ(Values(loaded(aBytes, c.nFormat)), Values(expected));
    }
}
