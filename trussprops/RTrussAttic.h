// The attic property page: the chipboard and plasterboard of an attic floor
// and the instantaneous deflection limit. A page built without a member
// holds the project's default board values.
#pragma once

class CRTrussAttic
{
public:
    // Settings 146 to 148 are the chipboard's thickness, E-modulus and
    // density, 149 to 151 the plasterboard's; any other setting has no
    // valid value.
    static bool bIsValidBoardValue(short nValue, int nSetting);
    static int nGetDefault(int nSetting);
};
