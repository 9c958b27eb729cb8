#pragma once

// Services of the host's system-common library that the module reaches through its manager table.

class IStreamTypeManager
{
public:
    virtual ~IStreamTypeManager();
};

class IRecordComponent
{
public:
    virtual ~IRecordComponent();
};

class IRecordService
{
public:
    virtual ~IRecordService();
};

class IPresetManager
{
public:
    virtual ~IPresetManager();
};

class WndSplitInfo
{
public:
    virtual ~WndSplitInfo();
};

class QPicAccessCtrl
{
public:
    virtual ~QPicAccessCtrl();
};
