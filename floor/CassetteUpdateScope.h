// While one lasts, every changed truss or brace finds its cassette again,
// and an "Auto Assign" answer of the cassette choice holds.
#pragma once

class CCassetteUpdateScope
{
public:
    CCassetteUpdateScope();
    ~CCassetteUpdateScope();
    CCassetteUpdateScope(const CCassetteUpdateScope&) = delete;
    CCassetteUpdateScope& operator=(const CCassetteUpdateScope&) = delete;
};
