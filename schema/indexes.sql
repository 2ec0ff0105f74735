-- Keys the editors keep unique (compared without case, as the lookups are).
CREATE UNIQUE INDEX [ux_楼宇信息_楼宇编号] ON [楼宇信息] ([楼宇编号]);
CREATE UNIQUE INDEX [ux_楼层信息_楼层编号] ON [楼层信息] ([楼层编号]);
CREATE UNIQUE INDEX [ux_房间信息_房间] ON [房间信息] ([房间]);
CREATE UNIQUE INDEX [ux_护理级别信息_护理级别] ON [护理级别信息] ([护理级别]);
CREATE UNIQUE INDEX [ux_初始费用信息_编码] ON [初始费用信息] ([编码]);
CREATE UNIQUE INDEX [ux_特殊费用信息_编码] ON [特殊费用信息] ([编码]);
CREATE UNIQUE INDEX [ux_阶段费用信息_编码] ON [阶段费用信息] ([编码]);
CREATE UNIQUE INDEX [ux_老人信息_合同号] ON [老人信息] ([合同号]);
CREATE UNIQUE INDEX [ux_商品信息_商品编号] ON [商品信息] ([商品编号]);
CREATE UNIQUE INDEX [ux_操作人员_操作人员] ON [操作人员] ([操作人员]);
CREATE UNIQUE INDEX [ux_工作人员操作权限] ON [工作人员操作权限] ([操作人员], [系统功能名称]);
CREATE UNIQUE INDEX [ux_缴费单号_缴费单号] ON [缴费单号] ([缴费单号]);

-- Other lookups.
CREATE INDEX [ix_楼宇信息_楼宇名称] ON [楼宇信息] ([楼宇名称]);
CREATE INDEX [ix_楼层信息_楼宇编号] ON [楼层信息] ([楼宇编号]);
CREATE INDEX [ix_房间信息_楼宇编号] ON [房间信息] ([楼宇编号]);
CREATE INDEX [ix_特殊费用信息_项目] ON [特殊费用信息] ([项目]);
CREATE INDEX [ix_老人信息_状态] ON [老人信息] ([状态]);
CREATE INDEX [ix_老人信息_入住日期] ON [老人信息] ([入住日期]);
CREATE INDEX [ix_缴费单号_日期] ON [缴费单号] ([日期]);
CREATE INDEX [ix_咨询接待_咨询日期] ON [咨询接待] ([咨询日期]);
CREATE INDEX [ix_商品进退单_商品编号] ON [商品进退单] ([商品编号]);
CREATE INDEX [ix_商品进退单_开单日期] ON [商品进退单] ([开单日期]);
CREATE INDEX [ix_员工请假_请假日期] ON [员工请假] ([请假日期]);
CREATE INDEX [ix_员工奖惩_日期] ON [员工奖惩] ([日期]);

-- Per-resident tables, by contract number, and their date-range lists.
CREATE INDEX [ix_老人亲属_合同号] ON [老人亲属] ([合同号]);
CREATE INDEX [ix_老人初始费_合同号] ON [老人初始费] ([合同号], [编码]);
CREATE INDEX [ix_老人缴费明细_合同号] ON [老人缴费明细] ([合同号]);
CREATE INDEX [ix_老人缴费明细_日期] ON [老人缴费明细] ([日期]);
CREATE INDEX [ix_老人现金记账_合同号] ON [老人现金记账] ([合同号]);
CREATE INDEX [ix_老人现金记账_收款日期] ON [老人现金记账] ([收款日期]);
CREATE INDEX [ix_老人银行明细_合同号] ON [老人银行明细] ([合同号]);
CREATE INDEX [ix_老人银行明细_操作时间] ON [老人银行明细] ([操作时间]);
CREATE INDEX [ix_老人欠费清单_合同号] ON [老人欠费清单] ([合同号]);
CREATE INDEX [ix_老人特殊服务_合同号] ON [老人特殊服务] ([合同号]);
CREATE INDEX [ix_老人特殊服务_服务日期] ON [老人特殊服务] ([服务日期]);
CREATE INDEX [ix_老人请假_合同号] ON [老人请假] ([合同号]);
CREATE INDEX [ix_老人请假_报假日期] ON [老人请假] ([报假日期]);
CREATE INDEX [ix_办理退住_合同号] ON [办理退住] ([合同号]);
CREATE INDEX [ix_老人护理_合同号] ON [老人护理] ([合同号]);
CREATE INDEX [ix_老人护理_日期] ON [老人护理] ([日期]);
CREATE INDEX [ix_老人事故_合同号] ON [老人事故] ([合同号]);
CREATE INDEX [ix_老人事故_时间] ON [老人事故] ([时间]);
CREATE INDEX [ix_来访登记_合同号] ON [来访登记] ([合同号]);
CREATE INDEX [ix_来访登记_来访时间] ON [来访登记] ([来访时间]);
