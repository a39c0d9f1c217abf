#pragma once

class CToneCodes
{
public:
};
