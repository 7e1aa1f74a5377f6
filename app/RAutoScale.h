// The scale denominators the automatic print scale tries in order, one
// list for the whole program, kept in [AutoScale] "String" of the
// application INI.
#pragma once

#include "platform/afx/AfxString.h"

#include <vector>

// Tells whether the drawing fits at a scale denominator.
class CRScaleChecker
{
public:
    virtual ~CRScaleChecker() = default;
    virtual bool bAccepts(int nScale) const = 0;
};

class CRAutoScale
{
public:
    CRAutoScale();

    // "%d" values joined by ",".
    CString strGetText() const;
    // A text with anything but digits between its commas is refused and
    // the list stays; empty pieces and zeros vanish.
    void vSetText(const CString& strText);
    // Writes the list's text to the application INI.
    void vStore() const;
    // Reads the list from the application INI (with the program's default
    // steps when it holds none), or writes it.
    void vLoadSave(bool bSave);

    // The first denominator of the list the checker accepts; past the end
    // the list goes on in the step of its last two values (50 when that is
    // not positive); 100 when nothing below 100000000 fits.
    int nFindScale(const CRScaleChecker& checker) const;

    std::vector<int> m_anScales;
};
