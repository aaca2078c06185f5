/*
 * Turns the corner points of the selected polygon set by three angles, doing the arithmetic once
 * per distinct point instead of once per face corner. SetUpPoints copies the sine and cosine table
 * into the renderer and has to run before the first RotatePoints. RotatePoints first has
 * IndexCorners bring the numbering of the distinct points up to date, then turns those points into
 * Translated.Rotated. A face finds its turned corners through the numbers in
 * Translated.CornerPoint, so the two arrays belong together. The numbering lives in the renderer
 * and is kept from one turn to the next while the set stays the same.
 */
#include "renderer/transform.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace renderer {

namespace {

// Sine and cosine of rad(d) for whole degrees d, as the floating-point
// unit gives them in extended precision and stored as reals (rad(d) is
// d * pi / 180 with the extended pi, stored as a real). Recorded here so
// that every machine has the same table.
constexpr double kSineCosine[361][2] = {
    {0x0p+0, 0x1p+0},
    {0x1.1df0b2b89ep-6, 0x1.ffec097f5ap-1},
    {0x1.1de58c9f7ep-5, 0x1.ffb0278bfp-1},
    {0x1.acbc748efcp-5, 0x1.ff4c5ed12ep-1},
    {0x1.1db8f6d6a6p-4, 0x1.fec0b7171p-1},
    {0x1.64fd6b8c28p-4, 0x1.fe0d3b4182p-1},
    {0x1.ac2609b3c4p-4, 0x1.fd31f94f86p-1},
    {0x1.f32d44c4f6p-4, 0x1.fc2f025a24p-1},
    {0x1.1d06c968dap-3, 0x1.fb046a930ap-1},
    {0x1.4060b67a86p-3, 0x1.f9b24942fep-1},
    {0x1.63a1a7e0b6p-3, 0x1.f838b8c812p-1},
    {0x1.86c6ddd766p-3, 0x1.f697d6938cp-1},
    {0x1.a9cd9ac424p-3, 0x1.f4cfc327ap-1},
    {0x1.ccb3236cdcp-3, 0x1.f2e0a214e8p-1},
    {0x1.ef74bf2e4cp-3, 0x1.f0ca99f79cp-1},
    {0x1.0907dc1932p-2, 0x1.ee8dd4748cp-1},
    {0x1.1a40add32ap-2, 0x1.ec2a7e35e8p-1},
    {0x1.2b637cf83cp-2, 0x1.e9a0c6e7bep-1},
    {0x1.3c6ef373p-2, 0x1.e6f0e13446p-1},
    {0x1.4d61bd000ep-2, 0x1.e41b02bfecp-1},
    {0x1.5e3a8748ap-2, 0x1.e11f642522p-1},
    {0x1.6ef801fcecp-2, 0x1.ddfe40effcp-1},
    {0x1.7f98deee5ap-2, 0x1.dab7d7997cp-1},
    {0x1.901bd2299p-2, 0x1.d74c6982c6p-1},
    {0x1.a07f921062p-2, 0x1.d3bc3aeff8p-1},
    {0x1.b0c2d7737ap-2, 0x1.d0079302dep-1},
    {0x1.c0e45dabep-2, 0x1.cc2ebbb564p-1},
    {0x1.d0e2e2b44ep-2, 0x1.c83201d3d2p-1},
    {0x1.e0bd274246p-2, 0x1.c411b4f6d2p-1},
    {0x1.f071eedefap-2, 0x1.bfce277d34p-1},
    {0x1p-1, 0x1.bb67ae8584p-1},
    {0x1.07b3120fdep-1, 0x1.b6dea1e76ep-1},
    {0x1.0f5193eacep-1, 0x1.b2335c2cdap-1},
    {0x1.16daed7708p-1, 0x1.ad663a8ae2p-1},
    {0x1.1e4e88412p-1, 0x1.a8779cda9p-1},
    {0x1.25abcf87c4p-1, 0x1.a367e59158p-1},
    {0x1.2cf2304756p-1, 0x1.9e3779b97ep-1},
    {0x1.342119455cp-1, 0x1.98e6c0ea28p-1},
    {0x1.3b37fb1bdcp-1, 0x1.9376253f46p-1},
    {0x1.4236484486p-1, 0x1.8de613515ap-1},
    {0x1.491b7523c2p-1, 0x1.8836fa2cf6p-1},
    {0x1.4fe6f81386p-1, 0x1.82694b4a12p-1},
    {0x1.5698496e2p-1, 0x1.7c7d7a833cp-1},
    {0x1.5d2ee398cap-1, 0x1.7673fe0c86p-1},
    {0x1.63aa430e08p-1, 0x1.704d4e6a54p-1},
    {0x1.6a09e667f4p-1, 0x1.6a09e667f4p-1},
    {0x1.704d4e6a54p-1, 0x1.63aa430e08p-1},
    {0x1.7673fe0c86p-1, 0x1.5d2ee398cap-1},
    {0x1.7c7d7a833cp-1, 0x1.5698496e22p-1},
    {0x1.82694b4a12p-1, 0x1.4fe6f81386p-1},
    {0x1.8836fa2cf6p-1, 0x1.491b7523cp-1},
    {0x1.8de613515ap-1, 0x1.4236484488p-1},
    {0x1.9376253f46p-1, 0x1.3b37fb1bdcp-1},
    {0x1.98e6c0ea28p-1, 0x1.342119455cp-1},
    {0x1.9e3779b97ep-1, 0x1.2cf2304756p-1},
    {0x1.a367e59158p-1, 0x1.25abcf87c4p-1},
    {0x1.a8779cda9p-1, 0x1.1e4e88412p-1},
    {0x1.ad663a8ae2p-1, 0x1.16daed7708p-1},
    {0x1.b2335c2cdap-1, 0x1.0f5193eacep-1},
    {0x1.b6dea1e76ep-1, 0x1.07b3120fdep-1},
    {0x1.bb67ae8586p-1, 0x1.fffffffffep-2},
    {0x1.bfce277d34p-1, 0x1.f071eedefap-2},
    {0x1.c411b4f6d2p-1, 0x1.e0bd274246p-2},
    {0x1.c83201d3d4p-1, 0x1.d0e2e2b44ap-2},
    {0x1.cc2ebbb564p-1, 0x1.c0e45dabep-2},
    {0x1.d0079302dep-1, 0x1.b0c2d7737cp-2},
    {0x1.d3bc3aeff8p-1, 0x1.a07f92105ep-2},
    {0x1.d74c6982c6p-1, 0x1.901bd2299p-2},
    {0x1.dab7d7997cp-1, 0x1.7f98deee5cp-2},
    {0x1.ddfe40effcp-1, 0x1.6ef801fceap-2},
    {0x1.e11f642522p-1, 0x1.5e3a8748ap-2},
    {0x1.e41b02bfecp-1, 0x1.4d61bd000ep-2},
    {0x1.e6f0e13446p-1, 0x1.3c6ef372fap-2},
    {0x1.e9a0c6e7bep-1, 0x1.2b637cf83cp-2},
    {0x1.ec2a7e35e8p-1, 0x1.1a40add32ap-2},
    {0x1.ee8dd4748cp-1, 0x1.0907dc192cp-2},
    {0x1.f0ca99f79cp-1, 0x1.ef74bf2e48p-3},
    {0x1.f2e0a214e8p-1, 0x1.ccb3236cdep-3},
    {0x1.f4cfc327ap-1, 0x1.a9cd9ac42ep-3},
    {0x1.f697d6938cp-1, 0x1.86c6ddd764p-3},
    {0x1.f838b8c812p-1, 0x1.63a1a7e0bap-3},
    {0x1.f9b24942fep-1, 0x1.4060b67a8cp-3},
    {0x1.fb046a930ap-1, 0x1.1d06c968d6p-3},
    {0x1.fc2f025a24p-1, 0x1.f32d44c4fap-4},
    {0x1.fd31f94f86p-1, 0x1.ac2609b3d4p-4},
    {0x1.fe0d3b4182p-1, 0x1.64fd6b8c2p-4},
    {0x1.fec0b7171p-1, 0x1.1db8f6d6a8p-4},
    {0x1.ff4c5ed12ep-1, 0x1.acbc748f18p-5},
    {0x1.ffb0278bfp-1, 0x1.1de58c9f6ep-5},
    {0x1.ffec097f5ap-1, 0x1.1df0b2b8a8p-6},
    {0x1p+0, 0x1.a308d3131ap-41},
    {0x1.ffec097f5ap-1, -0x1.1df0b2b8cp-6},
    {0x1.ffb0278bfp-1, -0x1.1de58c9f7ap-5},
    {0x1.ff4c5ed12ep-1, -0x1.acbc748ee4p-5},
    {0x1.fec0b7171p-1, -0x1.1db8f6d6aep-4},
    {0x1.fe0d3b4182p-1, -0x1.64fd6b8c26p-4},
    {0x1.fd31f94f86p-1, -0x1.ac2609b3bap-4},
    {0x1.fc2f025a24p-1, -0x1.f32d44c5p-4},
    {0x1.fb046a930ap-1, -0x1.1d06c968dap-3},
    {0x1.f9b24942fep-1, -0x1.4060b67a8p-3},
    {0x1.f838b8c812p-1, -0x1.63a1a7e0bcp-3},
    {0x1.f697d6938cp-1, -0x1.86c6ddd766p-3},
    {0x1.f4cfc327ap-1, -0x1.a9cd9ac42p-3},
    {0x1.f2e0a214e8p-1, -0x1.ccb3236ce2p-3},
    {0x1.f0ca99f79cp-1, -0x1.ef74bf2e4cp-3},
    {0x1.ee8dd4748cp-1, -0x1.0907dc192ep-2},
    {0x1.ec2a7e35e8p-1, -0x1.1a40add32cp-2},
    {0x1.e9a0c6e7bep-1, -0x1.2b637cf83ep-2},
    {0x1.e6f0e13446p-1, -0x1.3c6ef372fcp-2},
    {0x1.e41b02bfeap-1, -0x1.4d61bd001p-2},
    {0x1.e11f642522p-1, -0x1.5e3a8748a2p-2},
    {0x1.ddfe40effcp-1, -0x1.6ef801fcecp-2},
    {0x1.dab7d7997cp-1, -0x1.7f98deee5cp-2},
    {0x1.d74c6982c6p-1, -0x1.901bd2299p-2},
    {0x1.d3bc3aeff8p-1, -0x1.a07f92106p-2},
    {0x1.d0079302dcp-1, -0x1.b0c2d7737cp-2},
    {0x1.cc2ebbb564p-1, -0x1.c0e45dabe2p-2},
    {0x1.c83201d3d4p-1, -0x1.d0e2e2b44cp-2},
    {0x1.c411b4f6d4p-1, -0x1.e0bd274242p-2},
    {0x1.bfce277d36p-1, -0x1.f071eedef4p-2},
    {0x1.bb67ae8584p-1, -0x1.0000000002p-1},
    {0x1.b6dea1e76ep-1, -0x1.07b3120fep-1},
    {0x1.b2335c2cdap-1, -0x1.0f5193eacep-1},
    {0x1.ad663a8ae4p-1, -0x1.16daed7706p-1},
    {0x1.a8779cda9p-1, -0x1.1e4e88411ep-1},
    {0x1.a367e5915ap-1, -0x1.25abcf87c2p-1},
    {0x1.9e3779b97ep-1, -0x1.2cf2304758p-1},
    {0x1.98e6c0ea26p-1, -0x1.342119455ep-1},
    {0x1.9376253f46p-1, -0x1.3b37fb1bdep-1},
    {0x1.8de613515ap-1, -0x1.4236484488p-1},
    {0x1.8836fa2cf6p-1, -0x1.491b7523cp-1},
    {0x1.82694b4a14p-1, -0x1.4fe6f81382p-1},
    {0x1.7c7d7a833ap-1, -0x1.5698496e24p-1},
    {0x1.7673fe0c86p-1, -0x1.5d2ee398ccp-1},
    {0x1.704d4e6a54p-1, -0x1.63aa430e08p-1},
    {0x1.6a09e667f4p-1, -0x1.6a09e667f4p-1},
    {0x1.63aa430e08p-1, -0x1.704d4e6a54p-1},
    {0x1.5d2ee398ccp-1, -0x1.7673fe0c84p-1},
    {0x1.5698496e1ep-1, -0x1.7c7d7a833ep-1},
    {0x1.4fe6f81384p-1, -0x1.82694b4a14p-1},
    {0x1.491b7523cp-1, -0x1.8836fa2cf6p-1},
    {0x1.4236484488p-1, -0x1.8de613515ap-1},
    {0x1.3b37fb1bdep-1, -0x1.9376253f46p-1},
    {0x1.342119455ep-1, -0x1.98e6c0ea26p-1},
    {0x1.2cf2304752p-1, -0x1.9e3779b982p-1},
    {0x1.25abcf87c2p-1, -0x1.a367e5915ap-1},
    {0x1.1e4e88411ep-1, -0x1.a8779cda9p-1},
    {0x1.16daed7708p-1, -0x1.ad663a8ae2p-1},
    {0x1.0f5193eadp-1, -0x1.b2335c2cdap-1},
    {0x1.07b3120fep-1, -0x1.b6dea1e76ep-1},
    {0x1.fffffffffap-2, -0x1.bb67ae8586p-1},
    {0x1.f071eedef6p-2, -0x1.bfce277d34p-1},
    {0x1.e0bd274242p-2, -0x1.c411b4f6d4p-1},
    {0x1.d0e2e2b44ep-2, -0x1.c83201d3d2p-1},
    {0x1.c0e45dabe2p-2, -0x1.cc2ebbb562p-1},
    {0x1.b0c2d7737ep-2, -0x1.d0079302dcp-1},
    {0x1.a07f921068p-2, -0x1.d3bc3aeff6p-1},
    {0x1.901bd2298ap-2, -0x1.d74c6982c8p-1},
    {0x1.7f98deee56p-2, -0x1.dab7d7997ep-1},
    {0x1.6ef801fcecp-2, -0x1.ddfe40effcp-1},
    {0x1.5e3a8748a2p-2, -0x1.e11f642522p-1},
    {0x1.4d61bd0012p-2, -0x1.e41b02bfeap-1},
    {0x1.3c6ef37306p-2, -0x1.e6f0e13444p-1},
    {0x1.2b637cf838p-2, -0x1.e9a0c6e7bep-1},
    {0x1.1a40add326p-2, -0x1.ec2a7e35e8p-1},
    {0x1.0907dc193p-2, -0x1.ee8dd4748cp-1},
    {0x1.ef74bf2e5p-3, -0x1.f0ca99f79cp-1},
    {0x1.ccb3236ce6p-3, -0x1.f2e0a214e8p-1},
    {0x1.a9cd9ac434p-3, -0x1.f4cfc327ap-1},
    {0x1.86c6ddd75ap-3, -0x1.f697d6938cp-1},
    {0x1.63a1a7e0bp-3, -0x1.f838b8c812p-1},
    {0x1.4060b67a84p-3, -0x1.f9b24942fep-1},
    {0x1.1d06c968dep-3, -0x1.fb046a930ap-1},
    {0x1.f32d44c508p-4, -0x1.fc2f025a24p-1},
    {0x1.ac2609b3ep-4, -0x1.fd31f94f86p-1},
    {0x1.64fd6b8c0ep-4, -0x1.fe0d3b4182p-1},
    {0x1.1db8f6d696p-4, -0x1.fec0b7171p-1},
    {0x1.acbc748ef2p-5, -0x1.ff4c5ed12ep-1},
    {0x1.1de58c9f88p-5, -0x1.ffb0278bfp-1},
    {0x1.1df0b2b8dcp-6, -0x1.ffec097f5ap-1},
    {0x1.a308d3131ap-40, -0x1p+0},
    {-0x1.1df0b2b90cp-6, -0x1.ffec097f5ap-1},
    {-0x1.1de58c9fap-5, -0x1.ffb0278bfp-1},
    {-0x1.acbc748f0ap-5, -0x1.ff4c5ed12ep-1},
    {-0x1.1db8f6d6a2p-4, -0x1.fec0b7171p-1},
    {-0x1.64fd6b8c1ap-4, -0x1.fe0d3b4182p-1},
    {-0x1.ac2609b3acp-4, -0x1.fd31f94f86p-1},
    {-0x1.f32d44c512p-4, -0x1.fc2f025a24p-1},
    {-0x1.1d06c968e2p-3, -0x1.fb046a9308p-1},
    {-0x1.4060b67a8ap-3, -0x1.f9b24942fep-1},
    {-0x1.63a1a7e0b6p-3, -0x1.f838b8c812p-1},
    {-0x1.86c6ddd76p-3, -0x1.f697d6938cp-1},
    {-0x1.a9cd9ac41ap-3, -0x1.f4cfc327ap-1},
    {-0x1.ccb3236ceap-3, -0x1.f2e0a214e8p-1},
    {-0x1.ef74bf2e54p-3, -0x1.f0ca99f79cp-1},
    {-0x1.0907dc1932p-2, -0x1.ee8dd4748cp-1},
    {-0x1.1a40add328p-2, -0x1.ec2a7e35e8p-1},
    {-0x1.2b637cf83ap-2, -0x1.e9a0c6e7bep-1},
    {-0x1.3c6ef372fap-2, -0x1.e6f0e13446p-1},
    {-0x1.4d61bd0014p-2, -0x1.e41b02bfeap-1},
    {-0x1.5e3a8748a6p-2, -0x1.e11f642522p-1},
    {-0x1.6ef801fcfp-2, -0x1.ddfe40effcp-1},
    {-0x1.7f98deee5ap-2, -0x1.dab7d7997cp-1},
    {-0x1.901bd2298ep-2, -0x1.d74c6982c6p-1},
    {-0x1.a07f92105cp-2, -0x1.d3bc3aeffap-1},
    {-0x1.b0c2d77372p-2, -0x1.d0079302ep-1},
    {-0x1.c0e45dabe6p-2, -0x1.cc2ebbb562p-1},
    {-0x1.d0e2e2b45p-2, -0x1.c83201d3d2p-1},
    {-0x1.e0bd274246p-2, -0x1.c411b4f6d2p-1},
    {-0x1.f071eedef8p-2, -0x1.bfce277d34p-1},
    {-0x1.fffffffffcp-2, -0x1.bb67ae8586p-1},
    {-0x1.07b3120fdap-1, -0x1.b6dea1e77p-1},
    {-0x1.0f5193eadp-1, -0x1.b2335c2cdap-1},
    {-0x1.16daed7708p-1, -0x1.ad663a8ae2p-1},
    {-0x1.1e4e88412p-1, -0x1.a8779cda8ep-1},
    {-0x1.25abcf87c4p-1, -0x1.a367e5915ap-1},
    {-0x1.2cf2304754p-1, -0x1.9e3779b98p-1},
    {-0x1.342119455ap-1, -0x1.98e6c0ea2ap-1},
    {-0x1.3b37fb1bdep-1, -0x1.9376253f44p-1},
    {-0x1.423648448ap-1, -0x1.8de613515ap-1},
    {-0x1.491b7523c2p-1, -0x1.8836fa2cf4p-1},
    {-0x1.4fe6f81384p-1, -0x1.82694b4a12p-1},
    {-0x1.5698496e2p-1, -0x1.7c7d7a833ep-1},
    {-0x1.5d2ee398c8p-1, -0x1.7673fe0c88p-1},
    {-0x1.63aa430e0ap-1, -0x1.704d4e6a52p-1},
    {-0x1.6a09e667f6p-1, -0x1.6a09e667f2p-1},
    {-0x1.704d4e6a56p-1, -0x1.63aa430e06p-1},
    {-0x1.7673fe0c86p-1, -0x1.5d2ee398cap-1},
    {-0x1.7c7d7a833ap-1, -0x1.5698496e22p-1},
    {-0x1.82694b4a1p-1, -0x1.4fe6f81388p-1},
    {-0x1.8836fa2cf8p-1, -0x1.491b7523bep-1},
    {-0x1.8de6135156p-1, -0x1.423648448cp-1},
    {-0x1.9376253f46p-1, -0x1.3b37fb1bdcp-1},
    {-0x1.98e6c0ea2cp-1, -0x1.3421194556p-1},
    {-0x1.9e3779b97ep-1, -0x1.2cf2304758p-1},
    {-0x1.a367e5915cp-1, -0x1.25abcf87cp-1},
    {-0x1.a8779cda8cp-1, -0x1.1e4e884124p-1},
    {-0x1.ad663a8ae4p-1, -0x1.16daed7706p-1},
    {-0x1.b2335c2cd6p-1, -0x1.0f5193ead4p-1},
    {-0x1.b6dea1e76ep-1, -0x1.07b3120fdep-1},
    {-0x1.bb67ae8588p-1, -0x1.fffffffff6p-2},
    {-0x1.bfce277d32p-1, -0x1.f071eedfp-2},
    {-0x1.c411b4f6d4p-1, -0x1.e0bd27423ep-2},
    {-0x1.c83201d3dp-1, -0x1.d0e2e2b458p-2},
    {-0x1.cc2ebbb564p-1, -0x1.c0e45dabdep-2},
    {-0x1.d0079302ep-1, -0x1.b0c2d7736cp-2},
    {-0x1.d3bc3aeff8p-1, -0x1.a07f921064p-2},
    {-0x1.d74c6982c8p-1, -0x1.901bd22986p-2},
    {-0x1.dab7d7997cp-1, -0x1.7f98deee62p-2},
    {-0x1.ddfe40effcp-1, -0x1.6ef801fce8p-2},
    {-0x1.e11f64252p-1, -0x1.5e3a8748aep-2},
    {-0x1.e41b02bfecp-1, -0x1.4d61bd000ep-2},
    {-0x1.e6f0e13448p-1, -0x1.3c6ef372f2p-2},
    {-0x1.e9a0c6e7bcp-1, -0x1.2b637cf842p-2},
    {-0x1.ec2a7e35e8p-1, -0x1.1a40add322p-2},
    {-0x1.ee8dd4748ap-1, -0x1.0907dc193ap-2},
    {-0x1.f0ca99f79cp-1, -0x1.ef74bf2e46p-3},
    {-0x1.f2e0a214e6p-1, -0x1.ccb3236cfcp-3},
    {-0x1.f4cfc327ap-1, -0x1.a9cd9ac42ap-3},
    {-0x1.f697d6938cp-1, -0x1.86c6ddd75p-3},
    {-0x1.f838b8c812p-1, -0x1.63a1a7e0c6p-3},
    {-0x1.f9b24942fep-1, -0x1.4060b67a7ap-3},
    {-0x1.fb046a9308p-1, -0x1.1d06c968f4p-3},
    {-0x1.fc2f025a24p-1, -0x1.f32d44c4f4p-4},
    {-0x1.fd31f94f88p-1, -0x1.ac2609b38ep-4},
    {-0x1.fe0d3b4182p-1, -0x1.64fd6b8c3ap-4},
    {-0x1.fec0b7171p-1, -0x1.1db8f6d682p-4},
    {-0x1.ff4c5ed12ep-1, -0x1.acbc748f4cp-5},
    {-0x1.ffb0278bfp-1, -0x1.1de58c9f62p-5},
    {-0x1.ffec097f5ap-1, -0x1.1df0b2b992p-6},
    {-0x1p+0, -0x1.d234f2729ap-42},
    {-0x1.ffec097f5ap-1, 0x1.1df0b2b956p-6},
    {-0x1.ffb0278bfp-1, 0x1.1de58c9f46p-5},
    {-0x1.ff4c5ed12ep-1, 0x1.acbc748f3p-5},
    {-0x1.fec0b7171p-1, 0x1.1db8f6d674p-4},
    {-0x1.fe0d3b4182p-1, 0x1.64fd6b8c2cp-4},
    {-0x1.fd31f94f86p-1, 0x1.ac2609b4p-4},
    {-0x1.fc2f025a24p-1, 0x1.f32d44c4e6p-4},
    {-0x1.fb046a9308p-1, 0x1.1d06c968ecp-3},
    {-0x1.f9b24943p-1, 0x1.4060b67a72p-3},
    {-0x1.f838b8c812p-1, 0x1.63a1a7e0cp-3},
    {-0x1.f697d6938cp-1, 0x1.86c6ddd74ap-3},
    {-0x1.f4cfc327ap-1, 0x1.a9cd9ac424p-3},
    {-0x1.f2e0a214e8p-1, 0x1.ccb3236cf4p-3},
    {-0x1.f0ca99f79cp-1, 0x1.ef74bf2e4p-3},
    {-0x1.ee8dd4748cp-1, 0x1.0907dc1938p-2},
    {-0x1.ec2a7e35eap-1, 0x1.1a40add31ep-2},
    {-0x1.e9a0c6e7bep-1, 0x1.2b637cf84p-2},
    {-0x1.e6f0e13442p-1, 0x1.3c6ef3730cp-2},
    {-0x1.e41b02bfecp-1, 0x1.4d61bd000ap-2},
    {-0x1.e11f642522p-1, 0x1.5e3a8748aap-2},
    {-0x1.ddfe40effep-1, 0x1.6ef801fce6p-2},
    {-0x1.dab7d7997cp-1, 0x1.7f98deee5ep-2},
    {-0x1.d74c6982cap-1, 0x1.901bd22984p-2},
    {-0x1.d3bc3aeff8p-1, 0x1.a07f921062p-2},
    {-0x1.d0079302dap-1, 0x1.b0c2d77386p-2},
    {-0x1.cc2ebbb564p-1, 0x1.c0e45dabdcp-2},
    {-0x1.c83201d3d2p-1, 0x1.d0e2e2b454p-2},
    {-0x1.c411b4f6d6p-1, 0x1.e0bd27423cp-2},
    {-0x1.bfce277d34p-1, 0x1.f071eedefcp-2},
    {-0x1.bb67ae858p-1, 0x1.0000000006p-1},
    {-0x1.b6dea1e77p-1, 0x1.07b3120fdcp-1},
    {-0x1.b2335c2cd8p-1, 0x1.0f5193ead2p-1},
    {-0x1.ad663a8ae6p-1, 0x1.16daed7704p-1},
    {-0x1.a8779cda8ep-1, 0x1.1e4e884122p-1},
    {-0x1.a367e5915cp-1, 0x1.25abcf87cp-1},
    {-0x1.9e3779b98p-1, 0x1.2cf2304756p-1},
    {-0x1.98e6c0ea24p-1, 0x1.3421194562p-1},
    {-0x1.9376253f48p-1, 0x1.3b37fb1bdap-1},
    {-0x1.8de6135158p-1, 0x1.423648448ap-1},
    {-0x1.8836fa2cf8p-1, 0x1.491b7523bep-1},
    {-0x1.82694b4a1p-1, 0x1.4fe6f81386p-1},
    {-0x1.7c7d7a8342p-1, 0x1.5698496e1ap-1},
    {-0x1.7673fe0c88p-1, 0x1.5d2ee398c8p-1},
    {-0x1.704d4e6a5p-1, 0x1.63aa430e0cp-1},
    {-0x1.6a09e667f6p-1, 0x1.6a09e667f2p-1},
    {-0x1.63aa430e06p-1, 0x1.704d4e6a56p-1},
    {-0x1.5d2ee398cep-1, 0x1.7673fe0c82p-1},
    {-0x1.5698496e2p-1, 0x1.7c7d7a833cp-1},
    {-0x1.4fe6f8138p-1, 0x1.82694b4a16p-1},
    {-0x1.491b7523c4p-1, 0x1.8836fa2cf4p-1},
    {-0x1.4236484484p-1, 0x1.8de613515cp-1},
    {-0x1.3b37fb1bep-1, 0x1.9376253f44p-1},
    {-0x1.342119455ap-1, 0x1.98e6c0ea28p-1},
    {-0x1.2cf230475cp-1, 0x1.9e3779b97ap-1},
    {-0x1.25abcf87c6p-1, 0x1.a367e59158p-1},
    {-0x1.1e4e88411ap-1, 0x1.a8779cda92p-1},
    {-0x1.16daed770ap-1, 0x1.ad663a8ae2p-1},
    {-0x1.0f5193eaccp-1, 0x1.b2335c2cdcp-1},
    {-0x1.07b3120fe4p-1, 0x1.b6dea1e76cp-1},
    {-0x1.fffffffffep-2, 0x1.bb67ae8586p-1},
    {-0x1.f071eedeeep-2, 0x1.bfce277d38p-1},
    {-0x1.e0bd274248p-2, 0x1.c411b4f6d2p-1},
    {-0x1.d0e2e2b446p-2, 0x1.c83201d3d4p-1},
    {-0x1.c0e45dabe8p-2, 0x1.cc2ebbb562p-1},
    {-0x1.b0c2d77376p-2, 0x1.d0079302dep-1},
    {-0x1.a07f92106ep-2, 0x1.d3bc3aeff6p-1},
    {-0x1.901bd2299p-2, 0x1.d74c6982c6p-1},
    {-0x1.7f98deee4ep-2, 0x1.dab7d7998p-1},
    {-0x1.6ef801fcf2p-2, 0x1.ddfe40effap-1},
    {-0x1.5e3a87489ap-2, 0x1.e11f642524p-1},
    {-0x1.4d61bd0018p-2, 0x1.e41b02bfeap-1},
    {-0x1.3c6ef372fcp-2, 0x1.e6f0e13446p-1},
    {-0x1.2b637cf82ep-2, 0x1.e9a0c6e7cp-1},
    {-0x1.1a40add32cp-2, 0x1.ec2a7e35e8p-1},
    {-0x1.0907dc1926p-2, 0x1.ee8dd4748ep-1},
    {-0x1.ef74bf2e5cp-3, 0x1.f0ca99f79ap-1},
    {-0x1.ccb3236cd2p-3, 0x1.f2e0a214e8p-1},
    {-0x1.a9cd9ac44p-3, 0x1.f4cfc3279ep-1},
    {-0x1.86c6ddd766p-3, 0x1.f697d6938cp-1},
    {-0x1.63a1a7e09ep-3, 0x1.f838b8c812p-1},
    {-0x1.4060b67a9p-3, 0x1.f9b24942fep-1},
    {-0x1.1d06c968cap-3, 0x1.fb046a930ap-1},
    {-0x1.f32d44c522p-4, 0x1.fc2f025a24p-1},
    {-0x1.ac2609b3bcp-4, 0x1.fd31f94f86p-1},
    {-0x1.64fd6b8be8p-4, 0x1.fe0d3b4182p-1},
    {-0x1.1db8f6d6bp-4, 0x1.fec0b7171p-1},
    {-0x1.acbc748ea6p-5, 0x1.ff4c5ed12ep-1},
    {-0x1.1de58c9fbcp-5, 0x1.ffb0278bfp-1},
    {-0x1.1df0b2b846p-6, 0x1.ffec097f5cp-1},
    {-0x1.a308d3131ap-39, 0x1p+0},
};

}  // namespace

// Fills r.lookup from the recorded table, with no trigonometry at run time. RotatePoints reads
// nothing else for its angles, so this comes before it; one call is enough, since the values are
// constants.
void SetUpPoints(Renderer& r) {
    // Both ends are included, 361 rows in all. 360 has a row of its own and is not folded onto 0:
    // the recorded sine of 360 is a tiny negative number, while that of 0 is exactly zero.
    for (int d = 0; d <= 360; ++d) {
        // Column 1 takes the sine and column 2 the cosine, one higher than in the table; column 0
        // is not written. For d = 30 the row becomes 0.5 in column 1 and about 0.866 in column 2.
        r.lookup[d][1] = kSineCosine[d][0];
        r.lookup[d][2] = kSineCosine[d][1];
    }
}

namespace {

// The set's corners as bytes: a point has no padding, so equal bytes are
// equal corners.
static_assert(std::has_unique_object_representations_v<RoundPoint> && sizeof(FaceCorners) == 5 * sizeof(RoundPoint));

// Numbers the distinct corners of the selected set from 0 in the order they are first met, and
// notes for each corner of faces 1 to n the number of its point. Two faces that share an edge have
// eight corners but only six distinct points, so six rotations serve both. The work is done again
// only when the set no longer matches the copy kept in IndexedSet.
void IndexCorners(Renderer& r) {
    // With the count held at zero or above, an empty set gives one entry, the unused face 0. The
    // loop over faces then does not run, Distinct stays empty and RotatePoints has nothing to
    // turn.
    const int n = std::max<int>(r.NumOfPolys[r.SelectedSet], 0);  // a file's count may be negative
    const platform::IntVector<FaceCorners>& set = r.PolygonSet[r.SelectedSet];
    // Faces count from 1, so n faces take n + 1 entries. The selected set must hold at least that
    // many, because both the comparison and the copy below read that far.
    const size_t faces = size_t(n) + 1;  // with the unused face 0
    // The size is tested first, so memcmp reads the same number of bytes from both sides. With
    // StoreFixed set, an equal face count alone keeps the old numbering: corners that change, or
    // another selected set with as many faces, would go unnoticed, so the flag fits only while
    // neither happens. Without it the bytes are compared on each call, which still costs less than
    // numbering the corners again.
    if (r.IndexedSet.size() == faces &&
        (r.StoreFixed || std::memcmp(r.IndexedSet.data(), set.data(), faces * sizeof(FaceCorners)) == 0))
        return;
    // A copy rather than a reference, because the next call needs the old corners to notice a
    // change made in place in the set. Face 0 and corner 0 are copied too, since the comparison
    // covers whole entries.
    r.IndexedSet.assign(set.begin(), set.begin() + std::ptrdiff_t(faces));
    // The numbers restart at 0 with each rebuild, so the old points have to go. Numbers written to
    // CornerPoint by an earlier build are replaced below for faces 1 to n.
    r.Distinct.clear();
    // Open addressing, at most half full: four corners a face.
    int bits = 4;
    while ((size_t(1) << bits) < 8 * faces) ++bits;
    // The slot count is a power of two, so the mask wraps a probe from the last slot back to the
    // first. For 100 faces, 8 * 101 = 808 is rounded up to 1024 slots, bits is 10 and the mask
    // 1023. At most 400 of those slots can fill, so a probe always meets either its key or a free
    // slot and ends.
    const size_t mask = (size_t(1) << bits) - 1;
    // Zero marks a free slot, so all the keys of an earlier build must be wiped; a key left over
    // would pass for a point that is no longer in Distinct.
    r.SlotKey.assign(mask + 1, 0);
    // Not cleared, unlike the keys: an entry is read only when its slot holds a key, and key and
    // number are written together. Old values in free slots are therefore never used.
    r.SlotPoint.resize(mask + 1);
    // Only referred to, not resized here, so it must already have room for faces up to n. Corner 0
    // of a face and the faces above n keep what they held.
    platform::IntVector<platform::IntArray<int32_t, 5>>& cornerPoint = r.Translated.CornerPoint;
    for (int f = 1; f <= n; ++f)
        for (int c = 1; c <= 4; ++c) {
            // Corners are compared by their coordinates alone. Equal corners get one number even
            // when their faces have nothing else in common, and also when one face repeats a
            // corner.
            const RoundPoint& p = set[f][c];
            // Packs the three coordinates into 48 bits, 16 for each. The casts to unsigned keep a
            // negative coordinate from spreading its sign over its neighbours: -1 becomes 65535 in
            // its own field. Adding 1 keeps the point (0, 0, 0) from having the key 0, which means
            // a free slot; its key is 1. The largest key is 2 to the power 48, so nothing
            // overflows, and different triples of 16-bit values have different keys.
            const uint64_t key = (uint64_t(uint16_t(p.x)) << 32 | uint64_t(uint16_t(p.y)) << 16 | uint16_t(p.z)) + 1;
            // Multiplicative hashing: the product wraps at 64 bits and its top bits choose the
            // first slot. Keys of neighbouring points differ mainly in their low bits, which the
            // multiplication carries up. With 16 slots the shift is 60, so key 1 starts at slot 9
            // and key 2 at slot 3. As bits is at least 4, the shift stays below 64 and the result
            // below the slot count.
            size_t at = size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
            while (r.SlotKey[at] != 0 && r.SlotKey[at] != key) at = (at + 1) & mask;
            // The probe stopped either at this key or at a free slot. A free slot means that the
            // point has not been met before in this build, because slots are never emptied while
            // it runs.
            if (r.SlotKey[at] == 0) {
                r.SlotKey[at] = key;
                // The size is taken before the point is appended, which makes it the index the
                // point is about to get. Swapping this with the push_back would number each point
                // one too high.
                r.SlotPoint[at] = int32_t(r.Distinct.size());
                r.Distinct.push_back(p);
            }
            // Reached for new and known points alike, since by now the slot holds the number in
            // both cases. This is the link by which a face later finds its turned corner in
            // Rotated.
            cornerPoint[f][c] = r.SlotPoint[at];
        }
    // Never shrunk: faces beyond the set keep points to name.
    if (r.Translated.Rotated.size() < r.Distinct.size()) r.Translated.Rotated.resize(r.Distinct.size());
}

}  // namespace

// Turns about x by X first, then about z by Y, then about y by Z; the names of the last two angles
// do not match their axes. The order matters, as each step works on the result of the one before.
// Angles are not checked here and index the table directly, so one outside 0 to 360 would read
// beyond the rows that SetUpPoints fills.
void RotatePoints(Renderer& r, int16_t X, int16_t Y, int16_t Z) {
    // Has to come before the pointer to Rotated is taken below, because it may enlarge that array
    // and so move its storage. It also settles how many points the loop has to turn.
    IndexCorners(r);
    // The six factors are the same for all points, so they are read once, ahead of the loop.
    const Real sx = r.lookup[X][1], cx = r.lookup[X][2];
    const Real sy = r.lookup[Y][1], cy = r.lookup[Y][2];
    const Real sz = r.lookup[Z][1], cz = r.lookup[Z][2];
    // Taken once for the whole loop, which does not resize the array. IndexCorners has made it at
    // least as long as Distinct.
    Point* rotated = r.Translated.Rotated.data();
    // The two coordinates each step turns are worked out side by side.
    const RealPair a1 = {cx, sx}, b1 = {sx, -cx}, a2 = {cy, sy}, b2 = {sy, -cy}, a3 = {cz, cz}, b3 = {-sz, sz};
    // The cost follows the number of distinct points, not faces. If an earlier set had more
    // points, the entries beyond this range keep their older positions.
    for (size_t k = 0; k < r.Distinct.size(); ++k) {
        // The source is always the unturned point with its whole-number coordinates. Angles are
        // thus absolute, and rounding errors do not build up from one turn to the next.
        const RoundPoint& p = r.Distinct[k];
        // Each step stores its result, so each is rounded to a real:
        // (x, cx y - sx z, sx y + cx z), then about z (cy x - sy y,
        // sy x + cy y, z), then about y (cz x + sz z, y, cz z - sz x).
        const RealPair yz = StoreDifferences(a1, p.y, b1, p.z);
        // The turn about x leaves x as it is and is done even for X = 0, where sine 0 and cosine 1
        // give y and z back. For X = 90, the point (0, 10, 0) comes out at nearly (0, 0, 10).
        Point t{Real(p.x), yz[0], yz[1]};
        // At 0 the step would change nothing, so it is left out. At 360 it is carried out with
        // that angle's own row, whose sine is not quite zero.
        if (Y > 0) {
            // Both results are formed from the old x and y before either is stored. Writing t.x
            // first and then working out y from it would bend the rotation. For Y = 30, the point
            // (10, 0, 0) gives x of about 8.66 and y of 5.
            const RealPair xy = StoreDifferences(a2, RealPair{t.x, t.x}, b2, RealPair{t.y, t.y});
            t.x = xy[0];
            t.y = xy[1];
        }
        if (Z > 0) {
            // Uses x as the second step left it and z from the first, and leaves y alone. The
            // signs in b3 are opposite to those of the other two steps, so a positive angle
            // carries +x towards -z: for Z = 90, the point (10, 0, 0) ends at nearly (0, 0, -10).
            const RealPair xz = StoreDifferences(a3, RealPair{t.x, t.z}, b3, RealPair{t.z, t.x});
            t.x = xz[0];
            t.z = xz[1];
        }
        // Stored under the index the point has in Distinct, which is the number CornerPoint holds.
        // Leaving out or reordering points here would give faces the wrong corners.
        rotated[k] = t;
    }
}

}  // namespace renderer
