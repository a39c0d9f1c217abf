#pragma once

class CSettings
{
public:
};
