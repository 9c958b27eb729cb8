#pragma once

// Stream, render and query components, handed to the video control.
namespace Vexa {

class IRenderComponent
{
public:
    virtual ~IRenderComponent();
};

class IRealStreamComponent
{
public:
    virtual ~IRealStreamComponent();
};

class ITalkStreamComponent
{
public:
    virtual ~ITalkStreamComponent();
};

class IIvsDrawComponent
{
public:
    virtual ~IIvsDrawComponent();
};

class IPlaybackComponent
{
public:
    virtual ~IPlaybackComponent();
};

class CQueryComponent
{
public:
    virtual ~CQueryComponent();
};

} // namespace Vexa
