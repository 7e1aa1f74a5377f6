/*
 * Keeps an indexed array of display flags, looks them up by command id and stores them in archives
 * of differing formats. vSaveForChange and vRestore bracket a temporary change, using one saved
 * copy inside the same object. Loading starts from the defaults, lays the file's flags over them,
 * and then settles flags that older files lack or that exclude one another.
 */
#include "drawing/RShowMode.h"

#include <algorithm>

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "platform/afx/AfxArchive.h"
#include "project/DesignCodeTests.h"

IMPLEMENT_SERIAL(CRShowMode, CObject, 1)
IMPLEMENT_SERIAL(CRShowModeGroup, CRShowMode, 1)

namespace showmode
{
struct CommandFlag
{
    UINT nCommand;
    int nFlag;
};

const CommandFlag g_aCommandFlags[] = {
    {32804, 0}, {32967, 1}, {33004, 3}, {32803, 4}, {33127, 5}, {32805, 6}, {32806, 7}, {32880, 8},
    {32808, 10}, {32935, 12}, {32961, 19}, {32963, 20}, {32965, 21}, {32962, 22}, {32964, 23},
    {32966, 24}, {32807, 25}, {32982, 26}, {3077, 28}, {33038, 30}, {33033, 38}, {33032, 39},
    {33245, 55}, {33246, 56}, {33254, 58}, {32818, 65}, {32819, 66}, {2303, 67}, {2305, 68},
    {2304, 69}, {33346, 79},
};

// These are indexes, not values. vSetDefaults writes through them unchecked, so each must stay
// below nFlagCount.
const int g_anDefaultOn[] = {0,  2,  4,  9,  10, 15, 16, 17, 21, 22, 24, 25, 30, 40, 43, 45, 47, 50, 51,
                             52, 54, 55, 57, 58, 62, 63, 65, 66, 67, 68, 70, 71, 72, 74, 76, 77, 78, 79};

// The British family of design codes; the older files of those projects
// showed the support check by default.
bool bIsUKDesignCode(int nCode) { return bIsUKCodeValue(nCode); }

constexpr int DESIGN_CODE_DN = 4;
constexpr int COMMON_TRUSSMARK_SUFFIX = 111;
} // namespace showmode

CRShowMode::CRShowMode()
{
    std::fill(std::begin(m_arSaved), std::end(m_arSaved), 0u);
    vSetDefaults();
}

CRShowMode::CRShowMode(const CRShowMode& src) : CObject(), m_bTempChanged(src.m_bTempChanged)
{
    std::copy(std::begin(src.m_arFlags), std::end(src.m_arFlags), m_arFlags);
    std::copy(std::begin(src.m_arSaved), std::end(src.m_arSaved), m_arSaved);
}

// Takes over the flags only: a saved copy waiting for vRestore in the target stays, whereas the
// copy constructor duplicates that state too.
CRShowMode& CRShowMode::operator=(const CRShowMode& src)
{
    std::copy(std::begin(src.m_arFlags), std::end(src.m_arFlags), m_arFlags);
    return *this;
}

void CRShowMode::vSetDefaults()
{
    vClear();
    for (int n : showmode::g_anDefaultOn)
        m_arFlags[n] = 1;
    m_arFlags[59] = 0;
    m_arFlags[73] = 100;
}

void CRShowMode::vClear() { std::fill(std::begin(m_arFlags), std::end(m_arFlags), 0u); }

void CRShowMode::vSetFlag(int n, short nValue)
{
    if (n >= 0 && n < nFlagCount)
        m_arFlags[n] = (UINT)(int)nValue;
}

bool CRShowMode::bIdentical(const CRShowMode& other) const
{
    return std::equal(std::begin(m_arFlags), std::end(m_arFlags), other.m_arFlags);
}

UINT CRShowMode::uGetByCommand(UINT nCommandId) const
{
    for (const showmode::CommandFlag& c : showmode::g_aCommandFlags)
        if (c.nCommand == nCommandId)
            return m_arFlags[c.nFlag];
    return 0;
}

// Returns -1 for an unknown command because 0 is a real flag index; uGetByCommand answers 0 there,
// the same as for a flag that is off.
int CRShowMode::nFlagOfCommand(UINT nCommandId)
{
    for (const showmode::CommandFlag& c : showmode::g_aCommandFlags)
        if (c.nCommand == nCommandId)
            return c.nFlag;
    return -1;
}

bool CRShowMode::bIsCommandEnabled(UINT nCommandId) const
{
    // Choosing among the bracing types means nothing while bracing is hidden.
    return nCommandId != 33032 || m_arFlags[38] != 0;
}

// There is one saved copy, so a second call before vRestore replaces it with the already changed
// flags.
void CRShowMode::vSaveForChange()
{
    std::copy(std::begin(m_arFlags), std::end(m_arFlags), m_arSaved);
    m_bTempChanged = 1;
}

void CRShowMode::vRestore()
{
    if (m_bTempChanged == 0)
        return;
    std::copy(std::begin(m_arSaved), std::end(m_arSaved), m_arFlags);
    m_bTempChanged = 0;
}

int nLastFlagIndex(int v)
{
    // Each step is the format of an older program version that a project
    // can be saved for: it gets only the flags that version knew.
    struct Step { int nUpTo; int nLast; };
    // Must stay ascending, since the first match wins: format 301 passes the 300 step and gets 52,
    // so flags 0 to 52 are written.
    static const Step aSteps[] = {{289, 47}, {300, 49}, {312, 52}, {349, 53}, {380, 56},
                                  {434, 59}, {453, 61}, {468, 63}, {497, 64}};
    for (const Step& s : aSteps)
        if (v <= s.nUpTo)
            return s.nLast;
    return 79;
}

void CRShowMode::Serialize(CArchive& ar)
{
    const int v = nGetArchiveFormat(ar);
    if (ar.IsStoring())
    {
        const int n = nLastFlagIndex(v);
        ar << (WORD)n;
        for (int i = 0; i <= n; ++i)
            ar << (WORD)(m_arFlags[i] & 0xFFFF);
    }
    else
    {
        const CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, (CObject*)ar.m_pDocument);
        const int nCode = pDoc != nullptr ? pDoc->eDesignCode : 0;
        // Flags beyond the last one in the file keep these defaults.
        vSetDefaults();
        WORD n = 0;
        ar >> n;
        // n is the last index, not a count, hence the inclusive loop. Flags past nFlagCount are
        // still read, so that the archive stands at the next field, such as the group's name.
        for (int i = 0; i <= (int)n; ++i)
        {
            WORD w = 0;
            ar >> w;
            if (i < nFlagCount)
                m_arFlags[i] = w;
        }
        // Older files kept two flags where drawing objects now have one.
        if (n < 44)
        {
            // A last index below 44 means the file has no flag 44: either old flag turns it on,
            // and both are then cleared.
            m_arFlags[44] = (m_arFlags[14] != 0 || m_arFlags[27] != 0) ? 1 : 0;
            m_arFlags[14] = m_arFlags[27] = 0;
        }
        // Walls and roofs in 3D have one display kind each.
        if ((m_arFlags[22] != 0) + (m_arFlags[19] != 0) + (m_arFlags[30] != 0) > 1)
        {
            // Flag 22 wins a clash: with 19 and 30 set and 22 clear, the result is 22 alone.
            m_arFlags[22] = 1;
            m_arFlags[19] = m_arFlags[30] = 0;
        }
        if (m_arFlags[23] != 0 && m_arFlags[20] != 0)
        {
            m_arFlags[23] = 1;
            m_arFlags[20] = 0;
        }
        if (v < 224 && showmode::bIsUKDesignCode(nCode))
            m_arFlags[42] = 1;
        // Without a document nCode is 0, which differs from 4, so the flag comes on.
        if (n < 45)
            m_arFlags[45] = nCode == showmode::DESIGN_CODE_DN ? 0 : 1;
        if (v < 311 && pDoc != nullptr)
            m_arFlags[52] = (UINT)(int)pDoc->nGetCommonInt(showmode::COMMON_TRUSSMARK_SUFFIX);
    }
    // Transparent roofs exclude the other two roof kinds.
    if (m_arFlags[58] != 0 && (m_arFlags[23] != 0 || m_arFlags[20] != 0))
        m_arFlags[23] = m_arFlags[20] = 0;
}

// Must follow Serialize, whose loading branch would overwrite flag 48.
void CRShowMode::vUpgradeTemplate(CArchive& ar)
{
    if (nGetArchiveFormat(ar) <= 310)
        m_arFlags[48] = 1;
}

void CRShowModeGroup::Serialize(CArchive& ar)
{
    CRShowMode::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strName;
    else
        ar >> m_strName;
}
