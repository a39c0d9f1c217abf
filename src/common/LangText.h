#pragma once

class CLangText
{
public:
};
