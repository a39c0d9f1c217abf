#pragma once

class CRadioIdentity
{
public:
};
