// The common settings of a new project and the switches of the messages the
// user can silence.
#include "project/RCommon.h"

#include "app/KapDoc.h"
#include "project/SettingsResolver.h"

#include <algorithm>
#include <limits>

namespace kvcommondefaults
{
// One run of equal values, both ends included: {4, 6, 1} puts 1 into settings 4, 5 and 6.
// vInitDefaults uses the bounds unchecked, so nLast must stay below nIntCount.
struct SRange
{
    short nFirst;
    short nLast;
    short nValue;
};

// Int settings that do not start at 0, as runs of equal values.
const SRange aIntDefaults[] = {
    {1, 1, 2},       {2, 2, 1},       {4, 6, 1},       {11, 11, 1},     {14, 14, 1},     {15, 16, 2},
    {17, 17, 1},     {22, 23, 1},     {26, 26, 1},     {29, 29, 1},     {34, 34, 2},     {35, 35, 1},
    {43, 43, 1},     {45, 52, 1},     {65, 66, 1},     {71, 71, 3},     {73, 73, 1},     {77, 77, 6},
    {81, 84, 1},     {86, 87, 1},     {89, 89, 1},     {91, 91, 1},     {97, 97, 1},     {101, 105, 1},
    {107, 107, 1},   {110, 112, 1},   {115, 119, 1},   {121, 121, 1},   {125, 125, 1},   {127, 127, 1},
    {128, 128, 2},   {129, 129, 1},   {131, 131, 1},   {134, 137, 1},   {155, 155, 1},   {157, 157, 1},
    {161, 161, 1},   {164, 164, 1},   {167, 167, 1},   {174, 174, -1},  {175, 175, 1},   {178, 178, 1},
    {179, 179, 600}, {180, 180, -1},  {183, 183, 1},   {195, 195, 1},   {198, 199, 1},   {204, 204, 1},
    {205, 205, -1},  {209, 209, 3},   {212, 212, -1},  {215, 215, 25},  {216, 216, 85},  {217, 217, 1},
    {218, 218, 3},   {223, 223, 1},   {229, 229, 1},   {232, 232, 2},   {243, 243, 1},   {244, 244, 3},
    {250, 250, 1},   {252, 252, 145}, {255, 255, 2},   {256, 256, 97},  {257, 257, 1},   {265, 266, 1},
    {268, 268, 14},  {271, 271, 80},  {272, 272, 1},   {274, 274, 1},   {276, 277, 1},   {282, 283, 1},
    {291, 292, 1},   {296, 296, 3},   {297, 297, 8},   {301, 301, 1},   {306, 306, 1},   {310, 310, 1},
    {313, 313, 2},   {315, 315, 1},   {316, 316, 2},   {317, 317, 333}, {318, 318, 1},   {320, 321, -1},
    {322, 322, 2001}, {328, 328, 1},  {330, 330, 1},   {332, 332, 35},  {333, 334, 15},  {336, 337, 1},
    {341, 341, 5001}, {343, 343, 14}, {344, 344, 250}, {346, 346, 1},   {347, 347, 35},  {348, 348, 80},
    {349, 349, 1},   {353, 353, 1},   {359, 359, 1},   {361, 361, 1},   {362, 362, 14},  {364, 365, 333},
};

// The same inclusive run for the real settings, with nLast below nRealCount.
struct SRealRange
{
    short nFirst;
    short nLast;
    double dValue;
};

// Indexes not named here start at 0. Settings 87, 88 and 95 get fixed values here, whereas
// vReadReals takes them by design code when a file is too short to hold them. The two float casts
// keep single-precision values: double(1.01f) lies slightly below 1.01, so a comparison with the
// plain literal fails.
const SRealRange aRealDefaults[] = {
    {0, 0, 45},       {1, 1, 1200},     {3, 3, -2400},    {4, 5, 3},        {6, 6, 6},        {7, 7, 27},
    {9, 9, 1000},     {10, 12, 45},     {13, 13, 1500},   {14, 14, 800},    {15, 15, 1.25},   {16, 17, 3},
    {19, 19, 145},    {21, 21, 45},     {23, 23, 1000},   {24, 24, 900},    {25, 25, 50},     {26, 26, 45},
    {27, 27, 1000},   {28, 28, 45},     {29, 29, 1},      {33, 33, 2250},   {36, 36, 50},     {37, 37, 300},
    {38, 38, 9999},   {39, 39, 1000},   {41, 41, 2000},   {42, 42, 600},    {43, 43, 9000},   {44, 44, 600},
    {45, 45, 800},    {46, 46, 25},     {47, 47, 50},     {48, 48, 1000},   {49, 49, 300},    {50, 50, 50},
    {51, 51, 2000},   {52, 52, 8000},   {53, 53, 1200},   {54, 54, 47},     {55, 55, 2400},   {56, 56, 800},
    {57, 57, 1400},   {58, 58, 9999},   {59, 59, 2},      {62, 62, 4000},   {63, 63, 2340},   {64, 64, 500},
    {65, 65, 150},    {67, 67, 400},    {69, 69, 45},     {72, 72, 1000},   {73, 74, 100},    {75, 75, 97},
    {76, 76, 72},     {77, 77, 1200},   {78, 79, 2000},   {80, 80, 3},      {81, 81, 300},    {84, 84, 600},
    {87, 87, 170},    {88, 88, 2400},   {89, 89, 900},    {91, 91, 600},    {92, 93, 800},    {95, 95, 95},
    {96, 96, 2100},   {97, 97, 73},     {98, 98, 450},    {105, 105, 25},   {106, 106, 3000}, {107, 107, 7000},
    {108, 108, 12000}, {109, 109, 300}, {111, 111, 20},   {112, 112, 10},   {113, 113, double(1.01f)},
    {114, 116, 1},    {117, 117, 0.5},  {118, 118, -1},   {121, 121, double(1.59f)},        {122, 122, 24},
    {123, 123, -1},   {124, 124, 1},    {126, 126, -1},   {128, 128, 22},   {129, 129, 2150}, {130, 130, 740},
    {131, 131, 35},   {132, 133, 80},   {134, 134, 7500}, {135, 135, 2000}, {139, 139, -1},   {140, 140, 0.5},
    {141, 141, 15},   {142, 142, 2000}, {143, 143, 650},  {144, 144, 72},   {146, 146, 22},   {147, 147, 2150},
    {148, 148, 740},  {149, 149, 15},   {150, 150, 2000}, {151, 151, 650},  {155, 156, 600},  {160, 160, 100},
    {162, 162, 1800}, {163, 163, 600},  {164, 164, 14},   {165, 165, 12},
};

struct SText
{
    short nIndex;
    const char* pszValue;
};

// Texts not named here start empty, except 13, 18 and 19, which vInitDefaults fills after this
// table.
const SText aTextDefaults[] = {
    {4, "wall01.bmp"},
    {5, "wall02.bmp"},
    {6, "wall02.bmp"},
    {7, "roof01.bmp"},
    {8, "wall01.bmp"},
    {10, "wood01.bmp"},
    {11, "wood01.bmp"},
    {12, "Arial"},
    {14, "prof01.bmp"},
    {15, "prof01.bmp"},
    {16, "ceil01.bmp"},
    {17, "Arial"},
    {20, "wood01g.bmp"},
    {28, "decking01.bmp"},
    {29, "_metalwebtrans_8.png"},
    {30, "_metalwebtrans_9.png"},
    {31, "_metalwebtrans_10.png"},
    {32, "_metalwebtrans_12.png"},
    {33, "_metalwebtrans_14.png"},
    {34, "_metalwebtrans_16.png"},
    {35, "_metalwebtab.bmp"},
    {36, "_metalwebtrans_LM14Plus.png"},
    {37, "_metalwebtrans_16.png"},
};

// Indexes of the flags that start at 1. Flag 2 is not among them, yet Serialize writes it as 1;
// flag 25 starts at 0 here but becomes 1 when a file's flag block ends before it.
const short aFlagsOn[] = {1, 6, 8, 9, 20, 21, 22, 23, 33, 34, 35, 43, 44, 45, 46};

// The printer settings the signature and home texts start from.
constexpr short nPrinterSection = 1;
// Keys of the stored setting, not text indexes: key 12 ends up in text 19 and key 13 in text 18.
constexpr short nHomeKey = 12;
constexpr short nSignatureKey = 13;

struct SSwitch
{
    int nSetting;
    UINT nLabelId;
};

// The constructor enters each of these as inverted, so a switch is on while its setting is 0. None
// of the four settings appears in aIntDefaults, so all four messages are on in a new project.
const SSwitch aSwitches[] = {{275, 62116}, {123, 62115}, {148, 62112}, {308, 62020}};
} // namespace kvcommondefaults

bool CRComResetValue::bIsOn() const
{
    const CKapDoc* pDoc = pGetActiveDoc();
    // With no active project the value counts as 0, so an inverted switch reads as on.
    const int nValue = pDoc != nullptr ? pDoc->nGetCommonInt(nSetting) : 0;
    return bInverted ? nValue == 0 : nValue != 0;
}

CString CRComResetValue::strGetLabel() const
{
    CString str;
    str.LoadString(nLabelId);
    return str;
}

// Changes the active project, not this entry, which is why it can be const; with no active project
// the call has no effect.
void CRComResetValue::vSetOn(bool bOn) const
{
    CKapDoc* pDoc = pGetActiveDoc();
    // For an inverted switch, turning it on gives true != true and stores 0, and turning it off
    // stores 1. Comparing bInverted with 0 first makes any nonzero byte count as true.
    if (pDoc != nullptr)
        pDoc->pGetCommon()->vSetInt(nSetting, (bOn != (bInverted != 0)) ? 1 : 0);
}

long long CRCommon::lGetRoundedReal(int i) const
{
    const double d = m_adReal[i];
    // Only NaN differs from itself.
    if (!(d == d))
        return 0;
    // 2^63, the first value a 64-bit integer cannot hold.
    constexpr double dLimit = 9223372036854775808.0;
    // The limit itself must be caught too, since the largest 64-bit integer is one less than 2^63.
    if (d >= dLimit)
        return std::numeric_limits<long long>::max();
    if (d <= -dLimit)
        return std::numeric_limits<long long>::min();
    return (long long)d;
}

CRCommon::CRCommon()
{
    vInitDefaults();
    // The list is filled here and not in vInitDefaults, so that resetting the defaults again does
    // not add the switches twice.
    for (const auto& entry : kvcommondefaults::aSwitches)
        m_aResetValues.push_back({entry.nSetting, 1, entry.nLabelId});
}

// The members first take their in-class initial values, then the assignment copies them; a new
// member therefore has to be added to operator= or copies will lose it.
CRCommon::CRCommon(const CRCommon& other) : CObject() { *this = other; }

CRCommon& CRCommon::operator=(const CRCommon& other)
{
    // std::copy does not allow a destination that begins inside its source range, which
    // self-assignment would give it.
    if (this == &other)
        return *this;
    std::copy(std::begin(other.m_anInt), std::end(other.m_anInt), m_anInt);
    std::copy(std::begin(other.m_adReal), std::end(other.m_adReal), m_adReal);
    std::copy(std::begin(other.m_astrText), std::end(other.m_astrText), m_astrText);
    std::copy(std::begin(other.m_abFlag), std::end(other.m_abFlag), m_abFlag);
    m_aResetValues = other.m_aResetValues;
    return *this;
}

void CRCommon::vInitDefaults()
{
    using namespace kvcommondefaults;
    // Zeroing comes first because the table lists only the exceptions; on a repeated call it also
    // clears values set since.
    std::fill(std::begin(m_anInt), std::end(m_anInt), short(0));
    for (const auto& range : aIntDefaults)
        std::fill(m_anInt + range.nFirst, m_anInt + range.nLast + 1, range.nValue);
    // Must follow the table so that it picks up the default of 130, at present 0. vReadInts makes
    // the same link for files that end before 325.
    m_anInt[325] = m_anInt[130];

    std::fill(std::begin(m_adReal), std::end(m_adReal), 0.0);
    for (const auto& range : aRealDefaults)
        std::fill(m_adReal + range.nFirst, m_adReal + range.nLast + 1, range.dValue);

    for (auto& str : m_astrText)
        str.Empty();
    for (const auto& text : aTextDefaults)
        m_astrText[text.nIndex] = text.pszValue;
    // Taken from text 4 once the table is in, so it starts as "wall01.bmp" too.
    m_astrText[13] = m_astrText[4];
    // These two come from stored settings, so the defaults can differ from one call to the next.
    m_astrText[18] = strGetSetting(nPrinterSection, nSignatureKey);
    m_astrText[19] = strGetSetting(nPrinterSection, nHomeKey);

    std::fill(std::begin(m_abFlag), std::end(m_abFlag), BYTE(0));
    for (short n : aFlagsOn)
        m_abFlag[n] = 1;
}

CRCommonSetting188Guard::CRCommonSetting188Guard(CKapDoc* pDoc) : m_pDoc(pDoc)
{
    if (m_pDoc == nullptr)
        return;
    // Read before the setting is changed, or it would always look set. With nested guards the
    // inner one finds it set and leaves it alone, and only the outer one puts it back.
    m_bWasSet = !m_pDoc->bIsCommonFlag188Off();
    m_pDoc->vSetCommonFlag188(true);
}

// Uses the document again, so the document must outlive the guard.
CRCommonSetting188Guard::~CRCommonSetting188Guard()
{
    if (m_pDoc != nullptr && !m_bWasSet)
        m_pDoc->vSetCommonFlag188(false);
}
