#pragma once

class CBaseUtil
{
public:
};
